/*
 * Numbers the four skills 0 to 3 and pairs each with its own character as text.
 */
#pragma once
// The teacher's four skills.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class PlayerPropertyType : int { 教 = 0, 农 = 1, 渔 = 2, 厨 = 3 };
CHALKDUST_NRBF_ENUM(PlayerPropertyType, "PlayerPropertyType");

// The table is written by hand, so a skill added to the enum needs its entry here too.
template <>
struct EnumTable<PlayerPropertyType> {
    static constexpr EnumEntry<PlayerPropertyType> entries[] = {{"教", PlayerPropertyType::教},
                                                                {"农", PlayerPropertyType::农},
                                                                {"渔", PlayerPropertyType::渔},
                                                                {"厨", PlayerPropertyType::厨}};
};

}  // namespace game
