#pragma once
// The panels that frame the school day: the opening animation of a new game, the reminder of the
// coming exam, the confirmation that ends the day and the panel of the yearly goods.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

// The reminder of the before-class screen: days to the next exam and the class's standing.
class Reminder : public eng::Behaviour {
public:
    eng::Text *ShowExamDayText = nullptr, *ShowNowDayText = nullptr, *ShowExamPassKnowlege = nullptr;
    eng::Text *ShowExamGoodKnowlege = nullptr, *TipsText = nullptr;
    void SetReminder();
    // A reminder card (its texts laid out) under a parent.
    static Reminder* Build(eng::Node* parent);
};

// The end-the-day confirmation.
class DayEndPanel : public eng::Behaviour {
public:
    UIAnimation* animator = nullptr;
    std::vector<eng::Button*> buttons;
    void Awake() override;
    void ShowThis();
    void Yes();
    void Cancel();
    static eng::Node* Template(eng::Node* parent);

private:
    eng::Routine DoShowThis();
    void SetButtons(bool on);
    bool answered_ = false;
};

// The yearly goods (3 "作业本" and 4 "活动器材"; the money line on the first grant only).
class EveryearRewardPanel : public eng::Behaviour {
public:
    UIAnimation* animator = nullptr;
    eng::Node* MoneyGame = nullptr;
    void ShowThisPanel(bool firstTime);
    void ClosePanel();
    static eng::Node* Template(eng::Node* parent);

private:
    eng::Routine DoClose();
    bool closing_ = false;
};

// The opening animation's fixed object of the game scene (the controller's BegginCover).
eng::Node* BuildDemoBeggin(eng::Node* parent);

}  // namespace game
