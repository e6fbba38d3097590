#include "engine/EventSystem.h"

#include <vector>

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
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->IsActiveAndEnabled()) continue;
        f(h);
        if (!n->IsAlive()) return;
    }
}
}  // namespace

void EventSystem::Reset() {
    pressed_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
}

bool EventSystem::IsOverUI(Vec2 screen) { return World::HitTestUI(screen) != nullptr; }
bool EventSystem::IsPointerOverUI() { return IsOverUI(Input::PointerPosition()); }

void EventSystem::Process() {
    PointerEvent ev{Input::PointerPosition(), Input::PressPosition(), Input::PointerDelta(), Input::FirstTouchId()};
    if (Input::PointerDown()) {
        World::Layout();
        Node* hit = World::HitTestUI(ev.position);
        pressed_.Reset(hit);
        clickTarget_.Reset(hit ? FindHandlerNode<IPointerClickHandler>(hit) : nullptr);
        dragTarget_.Reset(hit ? FindHandlerNode<IDragHandler>(hit) : nullptr);
        dragging_ = false;
        if (hit) Send<IPointerDownHandler>(FindHandlerNode<IPointerDownHandler>(hit), [&](auto* h) { h->OnPointerDown(ev); });
    }
    if (Input::PointerHeld() && dragTarget_) {
        Vec2 d = Input::DragFromPress();
        if (!dragging_ && (d.x * d.x + d.y * d.y) >= kDragThreshold * kDragThreshold) {
            dragging_ = true;
            Send<IDragHandler>(dragTarget_.get(), [&](auto* h) { h->OnBeginDrag(ev); });
        }
        if (dragging_ && (ev.delta.x != 0 || ev.delta.y != 0))
            Send<IDragHandler>(dragTarget_.get(), [&](auto* h) { h->OnDrag(ev); });
    }
    if (Input::PointerUp()) {
        World::Layout();
        Node* hit = World::HitTestUI(ev.position);
        if (Node* p = pressed_.get()) Send<IPointerUpHandler>(FindHandlerNode<IPointerUpHandler>(p), [&](auto* h) { h->OnPointerUp(ev); });
        if (dragging_ && dragTarget_) Send<IDragHandler>(dragTarget_.get(), [&](auto* h) { h->OnEndDrag(ev); });
        // A drag is not a click: a swipe over a button must not press it.
        Node* target = clickTarget_.get();
        if (!dragging_ && target && hit && FindHandlerNode<IPointerClickHandler>(hit) == target)
            Send<IPointerClickHandler>(target, [&](auto* h) { h->OnPointerClick(ev); });
        pressed_.Reset();
        clickTarget_.Reset();
        dragTarget_.Reset();
        dragging_ = false;
    }
}

}  // namespace eng
