#include "core/StudentMorningEvent.h"

#include "engine/Random.h"

namespace game {

std::string StudentMorningEvent::GetContent() const {
    if (Contents.empty()) return {};
    return Contents[eng::Random::Global().Index(Contents.size())];
}

}  // namespace game
