/*
 * Turns elapsed time into a frame index and hands that frame's path to the Image on the same node.
 * Update does the stepping and shows the result each time it runs, so an Image added after
 * SetFrames still gets its frame while a sequence of two or more plays.
 */
#include "engine/SpriteSequence.h"

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace eng {

void SpriteSequence::SetFrames(std::vector<std::string> spritePaths) {
    frames_ = std::move(spritePaths);
    index_ = 0;
    time_ = 0;
    Show();
}

void SpriteSequence::SetFrameIndex(int i) {
    if (frames_.empty()) return;
    index_ = std::clamp(i, 0, static_cast<int>(frames_.size()) - 1);
    Show();
}

std::string SpriteSequence::currentFrameName() const {
    if (frames_.empty()) return "";
    const std::string& p = frames_[index_];
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

void SpriteSequence::Show() {
    if (frames_.empty() || !node()) return;
    if (auto* img = node()->GetComponent<Image>()) img->SetSprite(frames_[index_]);
}

void SpriteSequence::Update() {
    if (!playing_ || frames_.size() < 2) return;
    time_ += Time::deltaTime();
    const int last = static_cast<int>(frames_.size()) - 1;
    while (time_ >= interval_) {
        // Keeps the remainder: 0.12 s at an interval of 0.05 makes two steps and leaves 0.02.
        time_ -= interval_;
        int next = index_ + (forward_ ? 1 : -1);
        if (next < 0 || next > last) {
            if (mode_ == Mode::Once) {
                playing_ = false;
                break;
            }
            // Turns without repeating the end frame: three frames run 0, 1, 2, 1, 0.
            if (mode_ == Mode::PingPong) {
                forward_ = !forward_;
                next = index_ + (forward_ ? 1 : -1);
            } else {
                next = forward_ ? 0 : last;
            }
        }
        index_ = next;
    }
    Show();
}

}  // namespace eng
