#pragma once
// Scene labels: groups of a place's objects that come and go from day to day, by a daily roll
// shared by every label of the same name, or by the state a villager is in today.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Node;
}

namespace game {

enum class SceanLabelType : int { Random = 0, EventDay = 1, Character = 2 };

// Marks a villager's figure with the state it stands for.
class CharacterStatInfo : public eng::Component {
public:
    std::string CharacterName;
    std::string CharacterStatName;
};

// Today's roll of one random label.
struct RandomLabelInfo {
    std::string labelName;
    bool IsAppear = false;
    RandomLabelInfo(std::string name, bool appear) : labelName(std::move(name)), IsAppear(appear) {}
};

struct LabelDisplayInfo {
    int LabelNum = 0;
    std::string LabelName;
    std::vector<eng::Weak<eng::Node>> LabelItem;
    SceanLabelType labelType = SceanLabelType::Random;
    float RandomRate = 0;
    std::string CharacterName;

    // Decides which of the label's objects show on the place of that key.
    void DetaimineLabelStat(const std::string& placeName);

private:
    void ShowAll(bool on);
};

}  // namespace game
