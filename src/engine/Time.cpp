/*
 * Two ways to advance one shared static clock: fixed steps computed from a frame count, or
 * measured time added up.
 */
#include "engine/Time.h"

#include <algorithm>

namespace eng {

void Time::SetTargetFrameRate(int fps) {
    fps = std::clamp(fps, 1, 240);
    if (fps == frameRate_) return;
    // Rebasing here keeps time continuous: from 60 to 30 at frame 60, frame 61 starts at 1033333.
    fixedBase_ = micros_;
    fixedOrigin_ = frame_;
    frameRate_ = fps;
}

void Time::Reset(bool fixedStep) {
    frame_ = 0;
    micros_ = 0;
    fixedOrigin_ = 0;
    fixedBase_ = 0;
    fixed_ = fixedStep;
    delta_ = 1.0f / static_cast<float>(frameRate_);
}

void Time::BeginFrameFixed() {
    ++frame_;
    int64_t n = frame_ - fixedOrigin_;
    // Multiplying before dividing keeps truncation from adding up: frame 3 at 60 is 50000, not
    // 49998.
    micros_ = fixedBase_ + n * 1000000 / frameRate_;
    delta_ = 1.0f / static_cast<float>(frameRate_);
}

void Time::BeginFrameReal(int64_t elapsedMicros) {
    ++frame_;
    // A long stall (a breakpoint, a suspended window) must not fast-forward every timer at once.
    elapsedMicros = std::clamp<int64_t>(elapsedMicros, 0, 250000);
    micros_ += elapsedMicros;
    delta_ = static_cast<float>(elapsedMicros / 1e6);
}

int64_t Time::FrameIntervalMicros() { return 1000000 / frameRate_; }

}  // namespace eng
