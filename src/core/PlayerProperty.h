#pragma once
// One skill of the teacher with its level, experience and per-level effects.
#include <string>
#include <vector>

#include "core/PlayerPropertyLevelInfo.h"
#include "core/PlayerPropertyType.h"
#include "engine/nrbf/Bind.h"

namespace game {

class BuffValue;

class PlayerProperty {
public:
    static constexpr const char* kRecordName = "PlayerProperty";
    PlayerPropertyType propertyType = PlayerPropertyType::教;
    int CurrentLevel = 1;
    int MaxLevel = 0;  // from the data and saved; levelling uses the fixed caps below
    int CurrentExperience = 0;
    std::vector<PlayerPropertyLevelInfo> playerPropertyLevelInfoList;

    // Level 6 for teaching, farming and fishing, 5 for cooking.
    static int LevelCap(PlayerPropertyType type) { return type == PlayerPropertyType::厨 ? 5 : 6; }

    // The entry whose Level is the current level, else the first entry (none for an empty list).
    const PlayerPropertyLevelInfo* GetCurrentLevelInfo() const;
    // Adds experience and rises at most one level per call.
    void GainExperiencce(int amount);
    // One level-up (nothing at the cap).
    void UpGrade();
    // Applies the current level's effect to the teacher's bonuses.
    void DoUpGradeEffect();
    // The same on a given record (the teacher's, or a test's).
    void DoUpGradeEffect(BuffValue& buff) const;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("propertyType", propertyType);
        v("CurrentLevel", CurrentLevel);
        v("MaxLevel", MaxLevel);
        v("CurrentExperience", CurrentExperience);
        v("playerPropertyLevelInfoList", playerPropertyLevelInfoList);
    }
};

}  // namespace game
