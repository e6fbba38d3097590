#pragma once
// One achievement as the data file "AchivementSetting" describes it: its kind (the column of the
// achievements panel it is listed in), whether it is masked until completed, its name (the key
// events are reported by), its texts, its reward as one effect item and, for counted
// achievements, the number of events that completes it.
#include <string>

#include "core/EnumTable.h"

namespace game {

enum class AchivementType : int { 教学 = 0, 种田 = 1, 钓鱼 = 2, 厨艺 = 3, 杂项 = 4, 终极 = 5 };

template <>
struct EnumTable<AchivementType> {
    using C = AchivementType;
    static constexpr EnumEntry<C> entries[] = {{"教学", C::教学}, {"种田", C::种田}, {"钓鱼", C::钓鱼},
                                               {"厨艺", C::厨艺}, {"杂项", C::杂项}, {"终极", C::终极}};
};

enum class AchivementCatory : int { 普通 = 0, 隐藏 = 1 };

template <>
struct EnumTable<AchivementCatory> {
    using C = AchivementCatory;
    static constexpr EnumEntry<C> entries[] = {{"普通", C::普通}, {"隐藏", C::隐藏}};
};

class Achivement {
public:
    AchivementType achivementType = AchivementType::教学;
    AchivementCatory achivementCatory = AchivementCatory::普通;
    std::string AchivementName;
    std::string AchivementDescript;
    std::string AchivementReward;     // one effect item, "key：value"
    std::string AchivementRewardStr;  // the reward as the toast and the panel show it
    int AchivemtnCountNeed = 0;
};

}  // namespace game
