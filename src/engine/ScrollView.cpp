#include "engine/ScrollView.h"

#include "engine/Graphic.h"
#include "engine/Node.h"

namespace eng {

void ScrollView::OnAttach() {
    if (node()) node()->SetClipsChildren(true);
}

void ScrollView::SetContent(Node* content) {
    content_.Reset(content);
    Node::MarkLayoutDirty();
}

namespace {
// The content's rect in the viewport's local units.
Rect ContentInViewport(Node* view, Node* content) {
    Affine toView = view->WorldMatrix().Inverse() * content->WorldMatrix();
    Rect r = content->LocalRect();
    Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
}  // namespace

void ScrollView::ScrollBy(Vec2 delta) {
    Node* c = content_.get();
    if (!c || !node()) return;
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    Clamp();
}

void ScrollView::Clamp() {
    Node* c = content_.get();
    Node* v = node();
    if (!c || !v) return;
    Rect view = v->LocalRect();
    Rect cr = ContentInViewport(v, c);
    Vec2 fix{0, 0};
    // Vertical: the content's top never comes below the viewport's top, nor its bottom above the
    // viewport's bottom while it is taller.
    if (cr.h <= view.h) fix.y = view.yMax() - cr.yMax();
    else if (cr.yMax() < view.yMax()) fix.y = view.yMax() - cr.yMax();
    else if (cr.y > view.y) fix.y = view.y - cr.y;
    if (cr.w <= view.w) fix.x = view.x - cr.x;
    else if (cr.x > view.x) fix.x = view.x - cr.x;
    else if (cr.xMax() < view.xMax()) fix.x = view.xMax() - cr.xMax();
    // The content is a direct child of the viewport: its position is in the viewport's units.
    if (fix.x != 0 || fix.y != 0) c->SetAnchoredPosition(c->anchoredPosition() + fix);
}

float ScrollView::verticalPosition() {
    Node* c = content_.get();
    if (!c || !node()) return 0;
    Rect view = node()->LocalRect();
    Rect cr = ContentInViewport(node(), c);
    float range = cr.h - view.h;
    return range <= 0 ? 0 : std::clamp((cr.yMax() - view.yMax()) / range, 0.0f, 1.0f);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!node()) return;
    // Screen pixels (y down) to the viewport's units (y up).
    Affine inv = node()->WorldMatrix().Inverse();
    ScrollBy(inv.ApplyVector(e.delta));
}

void ScrollView::OnScroll(const PointerEvent&, float notches) {
    // Content moves up (y up) to show what lies below: a notch toward the user is negative.
    if (vertical_) ScrollBy({0, -notches * kWheelStep});
    else ScrollBy({-notches * kWheelStep, 0});
}

void ScrollView::ApplyLayout() { Clamp(); }

}  // namespace eng
