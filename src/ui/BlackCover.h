#pragma once
// The full-screen transition cover.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class BlackCover : public eng::Behaviour {
public:
    // The plain cover, shown over `seconds`.
    eng::Routine ShowNomalBlackCover(float seconds);
};

}  // namespace game
