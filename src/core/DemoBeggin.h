#pragma once
// The opening animation of a new game: a line of text over a black screen, which then fades away.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class UIAnimation;

class DemoBeggin : public eng::Behaviour {
public:
    UIAnimation* TextAni = nullptr;     // the opening text
    UIAnimation* BlackCover = nullptr;  // the black screen behind it
    eng::Routine GameBegginAni();
};

}  // namespace game
