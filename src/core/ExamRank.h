/*
 * Numbers the five exam grades from 1 upwards in order of merit, so that a grade's value can serve
 * as a multiplier, as ExamResult uses it for pay.
 */
#pragma once
// The grade of a term-exam result.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class ExamRank : int { 不及格 = 1, 及格 = 2, 中等 = 3, 良好 = 4, 优秀 = 5 };
CHALKDUST_NRBF_ENUM(ExamRank, "ExamRank");

template <>
struct EnumTable<ExamRank> {
    static constexpr EnumEntry<ExamRank> entries[] = {{"不及格", ExamRank::不及格}, {"及格", ExamRank::及格},
                                                      {"中等", ExamRank::中等},     {"良好", ExamRank::良好},
                                                      {"优秀", ExamRank::优秀}};
};

}  // namespace game
