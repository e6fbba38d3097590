/*
 * Finds the box colliders under a point by walking the node trees front to back. World points are
 * first mapped to the screen, and the single-hit casts take the first entry of the full list, so
 * the visiting order alone decides which hit is topmost.
 */
#include "engine/Physics2D.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace eng {

bool BoxCollider2D::ContainsScreenPoint(Vec2 screen) {
    Node* n = node();
    if (!n) return false;
    Vec2 local = n->ScreenToLocal(screen);
    // The offset is the box's centre: offset (10, 0) with size (40, 20) spans x -10 to 30 and y
    // -10 to 10.
    Rect box = useRect_ ? n->LocalRect() : Rect{offset_.x - size_.x / 2, offset_.y - size_.y / 2, size_.x, size_.y};
    return box.Contains(local);
}

namespace {
void Collect(Node* n, Vec2 screen, std::vector<RaycastHit2D>& out) {
    // An inactive node hides its whole subtree.
    if (!n->activeSelf() || !n->IsAlive()) return;
    // Later siblings and children draw on top: visit them first.
    for (size_t i = n->childCount(); i-- > 0;) Collect(n->child(i), screen, out);
    for (auto* c : n->GetComponents<BoxCollider2D>())
        if (c->enabled() && c->ContainsScreenPoint(screen)) out.push_back({n, c});
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAllScreen(Vec2 screenPx) {
    World::Layout();
    std::vector<RaycastHit2D> out;
    auto roots = World::Roots();
    for (size_t i = roots.size(); i-- > 0;) Collect(roots[i], screenPx, out);
    return out;
}

RaycastHit2D Physics2D::RaycastScreen(Vec2 screenPx) {
    auto all = RaycastAllScreen(screenPx);
    return all.empty() ? RaycastHit2D{} : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 worldPoint) { return RaycastScreen(Camera::WorldToScreen(worldPoint)); }
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 worldPoint) { return RaycastAllScreen(Camera::WorldToScreen(worldPoint)); }

}  // namespace eng
