/*
 * Names the phases a calendar day can be in and gives each one a text of the same spelling,
 * through the EnumTable specialisation that generic enum code looks up.
 */
#pragma once
// The phase of a day, computed from the calendar on every request (never stored).
#include "core/EnumTable.h"

namespace game {

enum class TimeProcess : int {
    第一年第一天 = 0,
    新游戏第一天 = 1,
    新学年第一天 = 2,
    临近考试 = 3,
    考试前一天 = 4,
    临近中考 = 5,
    考试日 = 6,
    中考前一天 = 7,
    中考日 = 8,
    假期第一天 = 9,
    假期最后一天 = 10,
    假期普通日子 = 11,
    普通 = 12,
};

template <>
struct EnumTable<TimeProcess> {
    // Each enumerator has one entry, so a phase added above needs one here too.
    static constexpr EnumEntry<TimeProcess> entries[] = {
        {"第一年第一天", TimeProcess::第一年第一天}, {"新游戏第一天", TimeProcess::新游戏第一天},
        {"新学年第一天", TimeProcess::新学年第一天}, {"临近考试", TimeProcess::临近考试},
        {"考试前一天", TimeProcess::考试前一天},     {"临近中考", TimeProcess::临近中考},
        {"考试日", TimeProcess::考试日},             {"中考前一天", TimeProcess::中考前一天},
        {"中考日", TimeProcess::中考日},             {"假期第一天", TimeProcess::假期第一天},
        {"假期最后一天", TimeProcess::假期最后一天}, {"假期普通日子", TimeProcess::假期普通日子},
        {"普通", TimeProcess::普通}};
};

}  // namespace game
