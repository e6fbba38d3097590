#include "engine/Bob.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace eng {

void WholePixelBob::Step(Node* n, float speed, float period, float& time, bool& up) {
    if (!n) return;
    Vec2 p = n->anchoredPosition();
    if (p != placed_) base_ = {p.x, p.y - shown_};
    bob_ += up ? speed : -speed;
    Node* parent = n->parent();
    const float pixelsPerUnit = parent ? parent->WorldMatrix().ScaleY() : 1.0f;
    const float whole = pixelsPerUnit > 0 ? std::round(bob_ * pixelsPerUnit) / pixelsPerUnit : bob_;
    if (whole != shown_ || p != placed_) {
        shown_ = whole;
        placed_ = {base_.x, base_.y + shown_};
        n->SetAnchoredPosition(placed_);
    }
    time += Time::deltaTime();
    if (time >= period) {
        time = 0;
        up = !up;
    }
}

}  // namespace eng
