#pragma once
// One level of one skill: what the next level brings and the effect of rising from this level.
#include <string>

namespace game {

class PlayerPropertyLevelInfo {
public:
    int Level = 0;
    std::string EffectDescriptStr;
    std::string EffectStr;  // key "：" value, applied when the skill rises from this level
    int NextLevelExperience = 0;
};

}  // namespace game
