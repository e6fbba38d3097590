#pragma once
// Whether a screen comes to rest: within `frames` frames, no routine asks for the next frame any
// more (each waits on the clock, on a condition or on nothing), so that the game's loop may sleep
// until the player touches the screen or a timed change comes.
#include <cstdint>

#include "engine/App.h"
#include "engine/Routine.h"

namespace testsupport {

inline bool ComesToRest(eng::App& app, int64_t frames = 600) {
    return app.StepUntil([] { return eng::RoutineScheduler::NextDueMicros() != 0; }, frames);
}

}  // namespace testsupport
