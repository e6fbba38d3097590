#pragma once
// The kind of a rewarded advert.
#include "core/EnumTable.h"

namespace game {

enum class AdsType : int { 获得体力 = 0, 获得生长值 = 1, 直接获得鱼 = 2 };

template <>
struct EnumTable<AdsType> {
    static constexpr EnumEntry<AdsType> entries[] = {
        {"获得体力", AdsType::获得体力}, {"获得生长值", AdsType::获得生长值}, {"直接获得鱼", AdsType::直接获得鱼}};
};

}  // namespace game
