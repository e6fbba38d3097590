#include "engine/Bob.h"

#include "engine/EngineContext.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace eng {

namespace {
// What the bobs have seen of the frames, kept in the running app's engine.
struct Bobs : EngineContext::Part {
    int64_t steppedOn = -1;  // the last frame a bob stepped on
    bool slotSteps = false;  // whether it moves its node only at the slots' starts
    uint64_t marks = 0;      // the change marks the bobs' moves made
    // The frame last asked about, the slot (WholePixelBob::kCardStepsPerSecond a second) it is in,
    // and the slot of the frame before it.
    int64_t frame = -1, slot = -1, previous = -1;
};
Bobs& B() { return EngineContext::Current().Get<Bobs>(EngineContext::kBobs); }

// Whether this frame is the first of its slot, as the frames the bobs have seen tell.
bool FirstFrameOfSlot() {
    Bobs& b = B();
    if (Time::frameCount() != b.frame) {
        b.frame = Time::frameCount();
        b.previous = b.slot;
        b.slot = Time::timeMicros() * WholePixelBob::kCardStepsPerSecond / 1000000;
    }
    return b.slot != b.previous;
}
}  // namespace

void WholePixelBob::Step(Node* n, float speed, float period, float& time, bool& up) {
    if (!n) return;
    Vec2 p = n->anchoredPosition();
    if (p != placed_) base_ = {p.x, p.y - shown_};
    // Frames on a real clock come as they are needed (a screen at rest sleeps between them): the
    // bob keeps its pace in time.
    const float step = Time::fixedStep() ? speed : speed * Time::deltaTime() * static_cast<float>(Time::targetFrameRate());
    bob_ += up ? step : -step;
    Node* parent = n->parent();
    const float pixelsPerUnit = parent ? parent->WorldMatrix().ScaleY() : 1.0f;
    const float whole = pixelsPerUnit > 0 ? std::round(bob_ * pixelsPerUnit) / pixelsPerUnit : bob_;
    const Renderer* r = Renderer::Current();
    const bool stepNow = !r || !r->accelerated() || FirstFrameOfSlot();
    B().steppedOn = Time::frameCount();
    B().slotSteps = r && r->accelerated();
    if ((whole != shown_ && stepNow) || p != placed_) {
        shown_ = whole;
        placed_ = {base_.x, base_.y + shown_};
        const uint64_t before = Node::changeMarks();
        n->SetAnchoredPosition(placed_);
        B().marks += Node::changeMarks() - before;
    }
    time += Time::deltaTime();
    if (time >= period) {
        time = 0;
        up = !up;
    }
}

void WholePixelBob::Rest(Node* n) {
    if (!n) return;
    Vec2 p = n->anchoredPosition();
    if (p != placed_) base_ = {p.x, p.y - shown_};
    if (shown_ == 0 && p == placed_) return;
    shown_ = 0;
    placed_ = base_;
    const uint64_t before = Node::changeMarks();
    n->SetAnchoredPosition(placed_);
    B().marks += Node::changeMarks() - before;
}

uint64_t WholePixelBob::ChangeMarks() { return B().marks; }

int64_t WholePixelBob::NextMoveMicros() {
    if (B().steppedOn != Time::frameCount()) return -1;
    if (!B().slotSteps) return 0;
    const int64_t slot = 1000000 / kCardStepsPerSecond;
    return slot - Time::timeMicros() % slot;
}

}  // namespace eng
