/*
 * Turns the frame's pointer input into calls on handler components of UI nodes. Process hit-tests
 * the pointer, climbs from the hit node to the nearest node with a fitting handler, and sends the
 * event there. A press stores its targets in the context's Pointer part; later frames read them to
 * drag, and the release compares against them before clearing them. Input must therefore be up to
 * date before Process runs.
 */
#include "engine/EventSystem.h"

#include <vector>

#include "engine/EngineContext.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace eng {
namespace {
template <class H>
Node* FindHandlerNode(Node* from) {
    for (Node* n = from; n; n = n->parent())
        if (n->GetComponent<H>()) return n;
    return nullptr;
}
template <class H, class F>
void Send(Node* n, F&& f) {
    if (!n || !n->IsAlive()) return;
    for (H* h : n->GetComponents<H>()) {
        // Handler interfaces do not derive from Component, so the enabled state is reached by a
        // cross-cast; a handler that is no Component gets the event regardless.
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->IsActiveAndEnabled()) continue;
        f(h);
        // A handler may destroy its own node, so the remaining handlers are then skipped.
        if (!n->IsAlive()) return;
    }
}
// The press and drag under way, the current context's: an app starts with none of the app before.
struct Pointer : EngineContext::Part {
    Weak<Node> pressed, clickTarget, dragTarget;
    bool dragging = false;
};
Pointer& P() { return EngineContext::Current().Get<Pointer>(EngineContext::kPointer); }
}  // namespace

Node* EventSystem::PressedNode() { return P().pressed.get(); }

void EventSystem::Reset() {
    Pointer& s = P();
    s.pressed.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
    s.dragging = false;
}

bool EventSystem::IsOverUI(Vec2 screen) { return World::HitTestUI(screen) != nullptr; }
bool EventSystem::IsPointerOverUI() { return IsOverUI(Input::PointerPosition()); }

void EventSystem::Process() {
    Pointer& s = P();
    PointerEvent ev{Input::PointerPosition(), Input::PressPosition(), Input::PointerDelta(), Input::FirstTouchId()};
    if (Input::PointerDown()) {
        World::Layout();
        Node* hit = World::HitTestUI(ev.position);
        // The targets are stored before OnPointerDown is sent, so a handler calling PressedNode()
        // already sees this press.
        s.pressed.Reset(hit);
        s.clickTarget.Reset(hit ? FindHandlerNode<IPointerClickHandler>(hit) : nullptr);
        s.dragTarget.Reset(hit ? FindHandlerNode<IDragHandler>(hit) : nullptr);
        s.dragging = false;
        if (hit) Send<IPointerDownHandler>(FindHandlerNode<IPointerDownHandler>(hit), [&](auto* h) { h->OnPointerDown(ev); });
    }
    if (Input::PointerHeld() && s.dragTarget) {
        Vec2 d = Input::DragFromPress();
        // Squared lengths spare a square root: a move of (6, 8) gives 36 + 64 = 100, which just
        // reaches 10 * 10 and starts the drag.
        if (!s.dragging && (d.x * d.x + d.y * d.y) >= kDragThreshold * kDragThreshold) {
            s.dragging = true;
            Send<IDragHandler>(s.dragTarget.get(), [&](auto* h) { h->OnBeginDrag(ev); });
        }
        if (s.dragging && (ev.delta.x != 0 || ev.delta.y != 0))
            Send<IDragHandler>(s.dragTarget.get(), [&](auto* h) { h->OnDrag(ev); });
    }
    // The wheel goes to the first scroll handler under the pointer (a list scrolls where it is
    // pointed at, whatever is pressed).
    if (float notches = Input::WheelTurned(); notches != 0) {
        World::Layout();
        if (Node* hit = World::HitTestUI(ev.position))
            Send<IScrollHandler>(FindHandlerNode<IScrollHandler>(hit), [&](auto* h) { h->OnScroll(ev, notches); });
    }
    if (Input::PointerUp()) {
        World::Layout();
        Node* hit = World::HitTestUI(ev.position);
        // The release goes to the handler above the pressed node, even when the pointer has since
        // moved off it.
        if (Node* p = s.pressed.get()) Send<IPointerUpHandler>(FindHandlerNode<IPointerUpHandler>(p), [&](auto* h) { h->OnPointerUp(ev); });
        if (s.dragging && s.dragTarget) Send<IDragHandler>(s.dragTarget.get(), [&](auto* h) { h->OnEndDrag(ev); });
        // A drag is not a click: a swipe over a button must not press it.
        Node* target = s.clickTarget.get();
        // Handler nodes are compared, not hit nodes, so pressing one child of a button and
        // releasing over another still clicks. Without a drag target `dragging` stays false, and
        // then movement alone does not cancel the click.
        if (!s.dragging && target && hit && FindHandlerNode<IPointerClickHandler>(hit) == target)
            Send<IPointerClickHandler>(target, [&](auto* h) { h->OnPointerClick(ev); });
        s.pressed.Reset();
        s.clickTarget.Reset();
        s.dragTarget.Reset();
        s.dragging = false;
    }
}

}  // namespace eng
