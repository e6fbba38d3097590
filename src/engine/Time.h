#pragma once
// The frame clock. Time is counted in whole frames and integer microseconds, so fixed-step runs never
// drift: in headless mode frame n starts at exactly n * 1000000 / 60 microseconds.
#include <cstdint>

namespace eng {

class Time {
public:
    static int64_t frameCount() { return frame_; }
    static int64_t timeMicros() { return micros_; }
    static double time() { return micros_ / 1e6; }
    // Duration of the current frame in seconds (exactly 1/60 in fixed-step mode).
    static float deltaTime() { return delta_; }
    static int targetFrameRate() { return frameRate_; }
    static void SetTargetFrameRate(int fps);
    static bool fixedStep() { return fixed_; }

    // Driven by the app loop.
    static void Reset(bool fixedStep);
    // Goes on with the real clock from here, keeping the frame count and the time reached, so that
    // the routines waiting for a frame or for a time go on as they would.
    static void UseRealClock() { fixed_ = false; }
    static void BeginFrameFixed();
    static void BeginFrameReal(int64_t elapsedMicros);
    static int64_t FrameIntervalMicros();

private:
    static inline int64_t frame_ = 0;
    static inline int64_t micros_ = 0;
    static inline int64_t fixedOrigin_ = 0;  // frame at which the fixed-step count last restarted
    static inline int64_t fixedBase_ = 0;    // micros at that frame
    static inline float delta_ = 1.0f / 60.0f;
    static inline int frameRate_ = 60;
    static inline bool fixed_ = true;
};

}  // namespace eng
