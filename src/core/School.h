/*
 * Gives each school grade a fixed number and a text name, and makes the type known to the save
 * binding and the name table.
 */
#pragma once
// The middle school a graduate reached, from no school up to the world-class ones.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

// The numbers are explicit and run from 4 to 16, so a larger one is a higher place in this list.
enum class School : int {
    落榜 = 4,
    乡镇级普通中学 = 5,
    乡镇级重点中学 = 6,
    县级普通中学 = 7,
    县级重点中学 = 8,
    市级普通中学 = 9,
    市级高级中学 = 10,
    省级普通中学 = 11,
    省级重点中学 = 12,
    全国重点中学 = 13,
    全国重点实验中学 = 14,
    世界级中学 = 15,
    世界级知名中学 = 16,
};
CHALKDUST_NRBF_ENUM(School, "School");

// An entry must be added here along with its enumerator.
template <>
struct EnumTable<School> {
    using C = School;
    static constexpr EnumEntry<C> entries[] = {
        {"落榜", C::落榜},
        {"乡镇级普通中学", C::乡镇级普通中学},
        {"乡镇级重点中学", C::乡镇级重点中学},
        {"县级普通中学", C::县级普通中学},
        {"县级重点中学", C::县级重点中学},
        {"市级普通中学", C::市级普通中学},
        {"市级高级中学", C::市级高级中学},
        {"省级普通中学", C::省级普通中学},
        {"省级重点中学", C::省级重点中学},
        {"全国重点中学", C::全国重点中学},
        {"全国重点实验中学", C::全国重点实验中学},
        {"世界级中学", C::世界级中学},
        {"世界级知名中学", C::世界级知名中学}};
};

}  // namespace game
