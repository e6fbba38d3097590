#pragma once
// School repairs: the classroom, the playground and the plot, each bought level by level for a
// permanent bonus.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "core/BuffValue.h"
#include "core/RepairInfo.h"

namespace game {

class UIAnimation;
class RepairSchoolPanel;

// The price of the next level of an area at level L.
int RepairPrice(RepairType type, int currentLevel);
// What the repair of an area from level L gives the teacher for good.
void RepairBonus(RepairType type, int currentLevel, BuffValue& buff);

class RepairDisplay : public eng::Behaviour {
public:
    eng::Color ActiveStar{0.72f, 0.45f, 0.05f, 1};  // a gold that stands out on the card
    eng::Color NagativeStar{0.55f, 0.45f, 0.35f, 0.45f};
    std::vector<eng::Graphic*> Stars;  // one per level
    int CurrentConsum = 0;
    eng::Text* MoneyConsumText = nullptr;
    RepairType CurrentRepairType = RepairType::教室;
    RepairInfo* currentinfol = nullptr;
    RepairSchoolPanel* panel = nullptr;

    void SetRepairDisplay();
    void SetThis(RepairInfo* info);
    void SetCurrentLevelMoneyConsum(const RepairInfo& info);
    void RepairThis();
};

class RepairSchoolPanel : public eng::Behaviour {
public:
    std::vector<RepairDisplay*> repairDisplayList;
    UIAnimation* animator = nullptr;
    // Once one repair is paid, the panel takes no more presses on its way out.
    bool repairing = false;

    void ShowRepairPanel();
    void CloseThis();
};

eng::Node* RepairSchoolPanelTemplate(eng::Node* parent);

}  // namespace game
