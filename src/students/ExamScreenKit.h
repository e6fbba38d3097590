#pragma once
// What the exam and graduation screens share: their sounds and the click-to-continue wait.
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

namespace game::examkit {

inline void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}
inline void Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayTapSound();
}
inline void Confirm() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

// Marks a screen ready for the tap that goes on and waits for it (the screen's own Update sets
// `waitForClick` on a press while ready); both flags are clear again when it returns. The caller
// checks that the screen is still there.
template <class Screen>
eng::Routine WaitForClick(eng::Weak<Screen> self) {
    if (!self) co_return;
    self->waitForClick = false;
    self->ClickerContinueIsReady = true;
    // Named, not written inside the co_await: GCC 12 destroys a lambda made there twice.
    auto tapped = [self] { return !self || self->waitForClick; };
    co_await eng::WaitUntil(tapped);  // the loop may sleep until a tap
    if (!self) co_return;
    self->ClickerContinueIsReady = false;
    self->waitForClick = false;
}

// Fades in the screen's lines one after another (0.5 s each, a tap, then 0.5 s); the caller checks
// that the screen is still there.
template <class Screen>
eng::Routine ShowLinesInTurn(eng::Weak<Screen> self, std::vector<UIAnimation*> Screen::*lines) {
    for (size_t i = 0; self && i < ((*self).*lines).size(); ++i) {
        if (UIAnimation* line = ((*self).*lines)[i]) co_await line->FadeIn(0.5f);
        if (!self) co_return;
        Tap();
        co_await eng::WaitSeconds(0.5f);
    }
}

}  // namespace game::examkit
