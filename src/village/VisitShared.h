#pragma once
// What the visit screens share: the engine names they use, the typing speed of their texts and
// the confirm sound.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/SoundManager.h"

namespace game::visitui {

using eng::Node;
using eng::Routine;
using eng::WaitSeconds;
using eng::WaitUntil;
using eng::Weak;

constexpr float kTypeInterval = 0.02f;  // seconds a character

inline void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}

}  // namespace game::visitui
