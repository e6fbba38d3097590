#pragma once
// Today's homework amount, chosen at the end of a lesson.
#include "core/EnumTable.h"

namespace game {

enum class CurrentDayHomeWork : int { 一般多作业 = 0, 很多作业 = 1 };

template <>
struct EnumTable<CurrentDayHomeWork> {
    static constexpr EnumEntry<CurrentDayHomeWork> entries[] = {{"一般多作业", CurrentDayHomeWork::一般多作业},
                                                                {"很多作业", CurrentDayHomeWork::很多作业}};
};

}  // namespace game
