/*
 * Defines the student ranks, numbered upwards from 1, and their names as text.
 */
#pragma once
// The rank a student is generated with.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class StudentRank : int { C = 1, B = 2, A = 3, S = 4, SS = 5, SSS = 6 };
CHALKDUST_NRBF_ENUM(StudentRank, "StudentRank");

template <>
struct EnumTable<StudentRank> {
    // The names are written out by hand, so a rank added to the enum needs its own entry here.
    static constexpr EnumEntry<StudentRank> entries[] = {{"C", StudentRank::C},   {"B", StudentRank::B},
                                                         {"A", StudentRank::A},   {"S", StudentRank::S},
                                                         {"SS", StudentRank::SS}, {"SSS", StudentRank::SSS}};
};

}  // namespace game
