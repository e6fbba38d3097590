#pragma once
// The progress of one achievement, as the game save keeps it.
#include <string>

#include "engine/nrbf/Bind.h"

namespace game {

class AchivementRecord {
public:
    static constexpr const char* kRecordName = "AchivementRecord";
    std::string AchivemtnName;
    int AchivementCount = 0;
    bool AchivementAchived = false;

    template <class V>
    void Members(V& v) {
        v("AchivemtnName", AchivemtnName);
        v("AchivementCount", AchivementCount);
        v("AchivementAchived", AchivementAchived);
    }
};

}  // namespace game
