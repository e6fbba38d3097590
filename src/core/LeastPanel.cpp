// The least panels (a panel of the interface that closes by a tap or by itself) and the day banner.
#include "core/UITemplates.h"

#include "core/GameManager.h"
#include "core/TimeProcess.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

void LeastPanel::Start() {
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeIn(0.2f));
}

void LeastPanel::Close() {
    // The fade destroys the node at its end; without an animation the node goes at once.
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeOutAndDestroy(0.3f));
    else Node::Destroy(node());
}

std::string LeastDayBanner::DateText() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return "";
    std::string date = gm->Timer.GetDisplayDayStr();
    switch (gm->Timer.GetCurrentDayTimeProcess()) {
        case TimeProcess::考试日: return date + "  考试日";
        case TimeProcess::中考日: return date + "  毕业日";
        case TimeProcess::假期第一天:
        case TimeProcess::假期最后一天: return date + "  假期";
        default: return date;
    }
}

void LeastDayBanner::ShowDayInform(const std::string& line, StepAction action) {
    StartRoutine(DoShowDayInform(true, line, std::move(action)));
}

void LeastDayBanner::ShowDayInform() { StartRoutine(DoShowDayInform(false, "", nullptr)); }

// The line is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle by the time it is spoken.
Routine LeastDayBanner::DoShowDayInform(bool speak, std::string line, StepAction action) {
    // The banner may be destroyed during a wait, so this handle is checked before its members are
    // touched again.
    Weak<LeastDayBanner> self(this);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound("公鸡打鸣", 0.5f);
    std::string date = DateText();
    // The two texts differ only when DateText added a tag, so an exam day takes the long display
    // and an ordinary day the short one.
    bool tagged = GameManager::Instance && date != GameManager::Instance->Timer.GetDisplayDayStr();
    UIAnimation* shown = tagged ? LongDisplay : ShortDisplay;
    UIAnimation* hidden = tagged ? ShortDisplay : LongDisplay;
    if (hidden) hidden->node()->SetActive(false);
    if (shown) {
        shown->node()->SetActive(true);
        if (Text* t = shown->node()->GetComponentInChildren<Text>(true)) t->SetText(date);
    } else if (Line) {
        Line->SetText(date);
    }
    if (auto* anim = node()->GetComponent<UIAnimation>()) co_await anim->FadeInAndOut(0.7f, 1.25f);
    if (!self) co_return;
    // Set before the dialogue or the action starts, so code run from there already finds it true.
    done = true;
    if (speak) {
        // The action goes along with the dialogue; with no dialogue manager it runs directly, so
        // the step that follows is not lost.
        if (DialogeManeger* d = DialogeManeger::Instance.get())
            d->ShowDialogue(WordType::Myword, line, "我", std::move(action));
        else if (action)
            action();
    }
    co_await WaitSeconds(0.2f);
    // Checked again, as the action or the wait may have seen the banner destroyed already.
    if (self) Node::Destroy(node());
}

}  // namespace game
