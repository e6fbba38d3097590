/*
 * Derives the mood stage and the knowledge text from a student's numbers. The stage is stored, so
 * it follows a mood change only once DetermineHappinessStat has run.
 */
#include "core/StudentValue.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"

namespace game {

StudentValue::StudentValue(float 学习, float 自学, int 心态值) : 学习能力(学习), 自学能力(自学), 心态(心态值) {}

void StudentValue::DetermineHappinessStat() {
    心情 = std::clamp(心情, 0.0f, 100.0f);
    // A mood of 85.5 gives stage 8, while 100 gives 10 and 5 gives 0, which the clamp turns into 9
    // and 3.
    int stage = static_cast<int>(std::floor(心情)) / 10;
    HappinessStat = static_cast<心情阶段>(std::clamp(stage, 3, 9));
}

std::string StudentValue::GetKnowlegeDisplay() const { return eng::FormatOneDecimal(知识); }

}  // namespace game
