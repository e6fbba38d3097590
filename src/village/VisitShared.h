#pragma once
// What the visit screens share: the typing speed of their texts and the confirm sound.
#include "ui/SoundManager.h"

namespace game::visitui {

constexpr float kTypeInterval = 0.02f;  // seconds a character

inline void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

}  // namespace game::visitui
