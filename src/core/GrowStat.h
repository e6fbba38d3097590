/*
 * Numbers a plot's stages from 1 in order of growth and pairs each with its text. No stage is 0,
 * so a zeroed value matches no entry.
 */
#pragma once
// The growth stage of a plot.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class GrowStat : int { 种子期 = 1, 发芽期 = 2, 成长期 = 3, 成熟期 = 4, 枯萎期 = 5 };
CHALKDUST_NRBF_ENUM(GrowStat, "GrowStat");

template <>
struct EnumTable<GrowStat> {
    static constexpr EnumEntry<GrowStat> entries[] = {{"种子期", GrowStat::种子期}, {"发芽期", GrowStat::发芽期},
                                                      {"成长期", GrowStat::成长期}, {"成熟期", GrowStat::成熟期},
                                                      {"枯萎期", GrowStat::枯萎期}};
};

}  // namespace game
