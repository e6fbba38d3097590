#include "ui/Induction.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

void InductionBox::Update() {
    // A held button counts, not only a new press.
    if (isReadyToClick && Input::PointerHeld()) IsClick = true;
}

void InductionBox::ShowInduction(const std::string& Content, std::function<void()> action) {
    StartRoutine(DoShowInduction(Content, std::move(action)));
}

Routine InductionBox::DoShowInduction(std::string Content, std::function<void()> action) {
    Weak<InductionBox> self(this);
    if (ShowText) ShowText->ClearAllText();
    if (ClickContinue) ClickContinue->node()->SetActive(false);
    if (UIanimator) co_await UIanimator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150);
    if (!self) co_return;
    for (const std::string& page : SplitPages(Content)) {
        if (ShowText) co_await ShowText->DoText(page, 0.02f);
        if (!self) co_return;
        if (ClickContinue) co_await ClickContinue->FadeIn(0.3f);
        if (!self) co_return;
        isReadyToClick = true;
        IsClick = false;
        // Checked from the next frame on, so a press held down moves on at the first frame after
        // the prompt is in.
        co_await WaitUntil([this] { return IsClick; });
        if (!self) co_return;
    }
    if (action) action();
    if (!self) co_return;
    if (UIanimator) UIanimator->StartRoutine(UIanimator->FadeOut(0.3f));
    AfterInduction();
}

void InductionPanel::Awake() { RegisterMethod("DestroyThis", [this] { DestroyThis(); }); }

void InductionPanel::DestroyThis() { Node::Destroy(node()); }

void InductionPanel::AfterInduction() { Invoke("DestroyThis", 0.3f); }

}  // namespace game
