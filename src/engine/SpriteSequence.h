#pragma once
// A frame animation on an Image: a list of sprite paths shown one after another at a fixed
// interval, looping or going back and forth. The current frame's name (the last part of its
// path, "scrollbar7") can be read, and the play direction is a flag.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

class SpriteSequence : public Behaviour {
public:
    enum class Mode { Loop, PingPong, Once };
    void SetFrames(std::vector<std::string> spritePaths);
    const std::vector<std::string>& frames() const { return frames_; }
    float frameSeconds() const { return interval_; }
    void SetFrameSeconds(float s) { interval_ = s > 0 ? s : 0.1f; }
    Mode mode() const { return mode_; }
    void SetMode(Mode m) { mode_ = m; }
    // True plays towards the last frame, false towards the first (ping-pong flips it at the ends).
    bool forward() const { return forward_; }
    void SetForward(bool on) { forward_ = on; }
    bool playing() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    int frameIndex() const { return index_; }
    void SetFrameIndex(int i);
    // Last part of the current frame's path ("" without frames).
    std::string currentFrameName() const;

    void Update() override;

private:
    void Show();
    std::vector<std::string> frames_;
    float interval_ = 0.05f;
    float time_ = 0;
    int index_ = 0;
    Mode mode_ = Mode::Loop;
    bool forward_ = true;
    bool playing_ = true;
};

}  // namespace eng
