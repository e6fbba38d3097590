#pragma once
// One level of one skill: what the next level brings and the effect of rising from this level.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class PlayerPropertyLevelInfo {
public:
    static constexpr const char* kRecordName = "PlayerPropertyLevelInfo";
    int Level = 0;
    std::string EffectDescriptStr;
    std::string EffectStr;  // key "：" value, applied when the skill rises from this level
    int NextLevelExperience = 0;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("Level", Level);
        v("EffectDescriptStr", EffectDescriptStr);
        v("EffectStr", EffectStr);
        v("NextLevelExperience", NextLevelExperience);
    }
};

}  // namespace game
