/*
 * Switches the cover between its looks and fades it in. The themed calls pick a node and hand it
 * to ShowScene, which clears the previous look through SetAllDisable before it turns the chosen
 * node on, so scenes do not pile up. The text cover runs a timed sequence of its own, and
 * ShowBlackImmedialy goes black without a fade.
 */
#include "core/BlackCover.h"

#include "core/Player.h"
#include "engine/Graphic.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
void Hide(Node* n) {
    if (n) n->SetActive(false);
}
void Show(Node* n) {
    if (n) n->SetActive(true);
}
}  // namespace

void BlackCover::NagtiveAllConditionText() {
    for (Text* t : StudentConditionText)
        if (t) Hide(t->node());
}

void BlackCover::SetAllDisable() {
    NagtiveAllConditionText();
    Hide(ClickContinue);
    Hide(MoveToOusideBycicle);
    Hide(DayToNightAni);
    Hide(MoveToOusideDisplay);
    Hide(Jiangjie);
    Hide(SmallExam);
    if (TipsText) Hide(TipsText->node());
    Hide(OutsideActivity);
    Hide(OnlyShowText);
}

Routine BlackCover::ShowScene(Node* scene, bool night, float time) {
    Weak<BlackCover> self(this);
    node()->SetActive(true);
    SetAllDisable();
    // Show ignores a null scene, which is how the plain cover ends up with nothing on it but
    // black.
    Show(scene);
    if (night && TipsText) Show(TipsText->node());
    // SetAllDisable does not touch the night title, so it is set both ways here: a day scene takes
    // off what a night scene left on.
    if (NightTitle) NightTitle->node()->SetActive(night);
    if (uIAnimation) co_await uIAnimation->FadeIn(time);
}

Routine BlackCover::ShowNomalBlackCover(float time) { return ShowScene(nullptr, false, time); }

Routine BlackCover::ShowMoveToOuside(float time, bool night) {
    float bonus = 0;
    if (Player* p = Player::Instance.get()) bonus = p->buffValue.地图移动消耗;
    // A bonus of 0 means walking, 0.2 shows the old bicycle, and 0.4 or more the new one.
    bool bicycle = bonus > 0, newBicycle = bonus >= 0.4f;  // the old bicycle saves less than the new one
    if (OldBicycle) OldBicycle->SetActive(!newBicycle);
    if (NewBicycle) NewBicycle->SetActive(newBicycle);
    return ShowScene(bicycle ? MoveToOusideBycicle : MoveToOusideDisplay, night, time);
}

Routine BlackCover::Showjiangjie(float time) { return ShowScene(Jiangjie, false, time); }
Routine BlackCover::ShowSmallExam(float time) { return ShowScene(SmallExam, false, time); }
Routine BlackCover::ShowNightToDay(float time, bool night) { return ShowScene(DayToNightAni, night, time); }
Routine BlackCover::ShowOutsideActivityToDay(float time, bool night) { return ShowScene(OutsideActivity, night, time); }

Routine BlackCover::ShowOnlyTextBlackCover(float time, std::string ShowText) {
    Weak<BlackCover> self(this);
    node()->SetActive(true);
    SetAllDisable();
    UIAnimation* textAnim = nullptr;
    if (OnlyShowText) {
        if (Text* t = OnlyShowText->GetComponentInChildren<Text>(true)) t->SetText(ShowText);
        textAnim = OnlyShowText->GetComponent<UIAnimation>();
    }
    if (uIAnimation) co_await uIAnimation->FadeIn(time);
    // The cover may be destroyed during a wait, so the routine checks that it still exists before
    // going on.
    if (!self) co_return;
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    if (textAnim) co_await textAnim->FadeIn(0.5f);
    else co_await WaitSeconds(0.5f);
    if (!self) co_return;
    co_await WaitSeconds(1.0f);
}

void BlackCover::ShowBlackImmedialy() {
    SetAllDisable();
    if (uIAnimation) {
        if (CanvasGroup* g = uIAnimation->node()->GetComponent<CanvasGroup>()) g->SetAlpha(1);
    }
    // Turned on last, so the cover is already opaque and cleared when it appears.
    node()->SetActive(true);
}

}  // namespace game
