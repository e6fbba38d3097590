#pragma once
// One place of the village, built from its template on every visit and destroyed on leaving.
#include <functional>
#include <string>
#include <vector>

#include "core/LabelDisplayInfo.h"
#include "engine/Component.h"

namespace game {

enum class GameSceanType : int { NormalScean = 0, SchoolRoom = 1 };

class GameScean : public eng::Behaviour {
public:
    GameSceanType sceanType = GameSceanType::NormalScean;
    std::string PlaceName;
    std::vector<LabelDisplayInfo> LabelDisplayInfoList;
    int DeleteNum = 0;

    // Readies the place: today's labels, the kitchen's first-visit gift and the ambient sound.
    void SetGameScean();
    void SetSceanMusic();

    // How a place hands the teacher goods (the kitchen's first-visit gift): set by the goods'
    // manager when it wakes, it gains them there and shows the gain. Without it nothing is gained.
    static inline std::function<void(const std::string& good, int amount)> GainGood;

    // Authoring aids.
    void AddLabel();
    void RemoveLabelByDeleteNum();
    void RearrangeInfoList();
};

}  // namespace game
