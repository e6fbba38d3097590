#pragma once
// The full-screen cover that hides the screen while it changes: plain black or a themed scene,
// the per-student summary lines and the click-to-continue prompt. It only shows itself; users take
// it away with a fade-out of its own animation.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

enum class BlackCoverType { 普通 = 0, 步行 = 1, 讲解 = 2, 小测验 = 3, 日夜交替 = 4, 课外运动 = 5, 文字 = 6, 中考日 = 7, 做饭 = 8 };

class BlackCover : public eng::Behaviour {
public:
    UIAnimation* uIAnimation = nullptr;
    eng::Node* MoveToOusideDisplay = nullptr;
    eng::Node* MoveToOusideBycicle = nullptr;
    eng::Node* OldBicycle = nullptr;  // in MoveToOusideBycicle, one of the two shows
    eng::Node* NewBicycle = nullptr;
    eng::Node* Jiangjie = nullptr;
    eng::Node* SmallExam = nullptr;
    eng::Node* DayToNightAni = nullptr;
    eng::Node* OutsideActivity = nullptr;
    eng::Node* ClickContinue = nullptr;
    std::vector<eng::Text*> StudentConditionText;
    eng::Text* ActivityText = nullptr;
    eng::Text* TipsText = nullptr;
    eng::Text* NightTitle = nullptr;  // "夜深了" over the night-to-day scene
    eng::Node* OnlyShowText = nullptr;
    eng::Node* AboveCover = nullptr;

    eng::Routine ShowNomalBlackCover(float time);
    // The scenes with a tip line show the night's title and tip only when `night` says the change
    // goes overnight; by day (the road, an outdoor game, extra lessons) the scene shows alone.
    eng::Routine ShowMoveToOuside(float time, bool night = false);
    eng::Routine Showjiangjie(float time);
    eng::Routine ShowSmallExam(float time);
    eng::Routine ShowNightToDay(float time, bool night = false);
    eng::Routine ShowOutsideActivityToDay(float time, bool night = false);
    eng::Routine ShowOnlyTextBlackCover(float time, std::string ShowText);
    void ShowBlackImmedialy();
    void SetAllDisable();
    void NagtiveAllConditionText();

private:
    eng::Routine ShowScene(eng::Node* scene, bool night, float time);
};

}  // namespace game
