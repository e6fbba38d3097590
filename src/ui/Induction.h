#pragma once
// Guide pop-ups: a box that slides in from below, types a text page by page, waits for a press
// after each page, runs a follow-up action and fades out. InductionBox is part of the new-class
// introduction; InductionPanel is a panel of its own that destroys itself afterwards.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class TextManager;
class UIAnimation;

class InductionBox : public eng::Behaviour {
public:
    TextManager* ShowText = nullptr;
    UIAnimation* UIanimator = nullptr;
    UIAnimation* ClickContinue = nullptr;
    bool isReadyToClick = false;
    bool IsClick = false;

    void Update() override;
    void ShowInduction(const std::string& Content, std::function<void()> action);

protected:
    eng::Routine DoShowInduction(std::string Content, std::function<void()> action);
    virtual void AfterInduction() {}
};

class InductionPanel : public InductionBox {
public:
    void Awake() override;
    void DestroyThis();

protected:
    void AfterInduction() override;
};

}  // namespace game
