/*
 * Keeps the facts in the order they were first added, each once, compared by their exact text.
 */
#include "core/StudentHomeVisitSetting.h"

#include <algorithm>

namespace game {

void StudentHomeVisitSetting::AddContent(const std::string& fact) {
    if (!GetHomeVisitBool(fact)) ContainStr.push_back(fact);
}

bool StudentHomeVisitSetting::GetHomeVisitBool(const std::string& fact) const {
    return std::find(ContainStr.begin(), ContainStr.end(), fact) != ContainStr.end();
}

}  // namespace game
