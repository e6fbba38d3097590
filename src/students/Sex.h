#pragma once
#include "core/EnumTable.h"

namespace game {

enum class Sex : int { 男 = 0, 女 = 1 };

template <>
struct EnumTable<Sex> {
    static constexpr EnumEntry<Sex> entries[] = {{"男", Sex::男}, {"女", Sex::女}};
};

}  // namespace game
