/*
 * Defines a two-value enum, its binding under the name "Sex" and its name table.
 */
#pragma once
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class Sex : int { 男 = 0, 女 = 1 };
CHALKDUST_NRBF_ENUM(Sex, "Sex");

template <>
struct EnumTable<Sex> {
    static constexpr EnumEntry<Sex> entries[] = {{"男", Sex::男}, {"女", Sex::女}};
};

}  // namespace game
