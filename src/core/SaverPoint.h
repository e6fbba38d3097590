#pragma once
// Where a save was made and play continues.
#include "core/EnumTable.h"
#include "engine/nrbf/Bind.h"

namespace game {

enum class SaverPoint : int { Morning = 0, AfterClass = 1 };
CHALKDUST_NRBF_ENUM(SaverPoint, "SaverPoint");

template <>
struct EnumTable<SaverPoint> {
    static constexpr EnumEntry<SaverPoint> entries[] = {{"Morning", SaverPoint::Morning},
                                                        {"AfterClass", SaverPoint::AfterClass}};
};

}  // namespace game
