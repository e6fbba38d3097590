#pragma once
// The opening animation of a new game.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class DemoBeggin : public eng::Behaviour {
public:
    eng::Routine GameBegginAni();
};

}  // namespace game
