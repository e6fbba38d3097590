#include "engine/Bob.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace eng {

namespace {
// Whether this frame is the first of its slot (WholePixelBob::kCardStepsPerSecond a second), as
// the frames the bobs have seen tell.
int64_t g_steppedOn = -1;     // the last frame a bob stepped on
bool g_slotSteps = false;     // whether it moves its node only at the slots' starts
uint64_t g_marks = 0;         // the change marks the bobs' moves made

bool FirstFrameOfSlot() {
    static int64_t frame = -1, slot = -1, previous = -1;
    if (Time::frameCount() != frame) {
        frame = Time::frameCount();
        previous = slot;
        slot = Time::timeMicros() * WholePixelBob::kCardStepsPerSecond / 1000000;
    }
    return slot != previous;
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
    g_steppedOn = Time::frameCount();
    g_slotSteps = r && r->accelerated();
    if ((whole != shown_ && stepNow) || p != placed_) {
        shown_ = whole;
        placed_ = {base_.x, base_.y + shown_};
        const uint64_t before = Node::changeMarks();
        n->SetAnchoredPosition(placed_);
        g_marks += Node::changeMarks() - before;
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
    g_marks += Node::changeMarks() - before;
}

uint64_t WholePixelBob::ChangeMarks() { return g_marks; }

int64_t WholePixelBob::NextMoveMicros() {
    if (g_steppedOn != Time::frameCount()) return -1;
    if (!g_slotSteps) return 0;
    const int64_t slot = 1000000 / kCardStepsPerSecond;
    return slot - Time::timeMicros() % slot;
}

}  // namespace eng
