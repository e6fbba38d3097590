#pragma once
// The after-class outdoor chooser: four games, the stock of "活动器材", confirm and cancel.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "core/HomeVisitRules.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class OutsideActivityPanel;
class ShowGood;
class UIPanelManager;
class UIAnimation;

class SingelOutsideActivityDisplay : public eng::Behaviour {
public:
    OutsideActivityType activityType = OutsideActivityType::老鹰抓小鸡;
    eng::Node* SelectCircle = nullptr;
    game::OutsideActivityPanel* OutsideActivityPanel = nullptr;

    void ClickThis();
    void SelectActive();
    void SelectCancel();
};

class OutsideActivityPanel : public eng::Behaviour {
public:
    SingelOutsideActivityDisplay* CurrentSelect = nullptr;
    std::vector<SingelOutsideActivityDisplay*> singelOutsideActivityDisplays;
    ShowGood* showGood = nullptr;
    eng::Text* ShowInventory = nullptr;
    UIAnimation* BG = nullptr;

    void SetOutsideActivityPanel();
    void SelectBtn(SingelOutsideActivityDisplay* cell);
    void Comfirm();
    void Cancle();
};

// The goods the outdoor games use up.
constexpr const char* kSportsKit = "活动器材";

// Whether the class can go out for that game now: the action points and the "活动器材" it takes.
// A refusal names its reason in `message` ("体力不够了，需要30体力。", "活动器材不够，需要1个，印刷厂有卖。") and changes nothing.
bool CanAffordOutsideActivity(const OutsideActivity& activity, std::string& message);

eng::Node* OutsideActivityPanelTemplate(eng::Node* parent);

// The panel manager's two outdoor calls, which the app's panels hand here: the chooser opened
// from the after-class screen, and the named game paid for and run for the whole class.
eng::Node* OpenOutsideActivityPanel(UIPanelManager& panels);
void RunOutsideActivity(UIPanelManager& panels, const std::string& OutsideActivityName);

}  // namespace game
