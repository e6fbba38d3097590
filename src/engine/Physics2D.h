#pragma once
// Colliders for world objects and 2D ray casts at a point (a tap cast into the scene).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Node;

// A box in the node's local space (by default the node's own rect).
class BoxCollider2D : public Component {
public:
    BoxCollider2D() = default;
    BoxCollider2D(Vec2 offset, Vec2 size) : offset_(offset), size_(size), useRect_(false) {}
    bool ContainsScreenPoint(Vec2 screen);
    void SetBox(Vec2 offset, Vec2 size) {
        offset_ = offset;
        size_ = size;
        useRect_ = false;
    }

private:
    Vec2 offset_{};
    Vec2 size_{};
    bool useRect_ = true;
};

struct RaycastHit2D {
    Node* node = nullptr;
    BoxCollider2D* collider = nullptr;
    explicit operator bool() const { return node != nullptr; }
};

class Physics2D {
public:
    // The topmost active collider under a screen point, and all of them topmost first.
    static RaycastHit2D RaycastScreen(Vec2 screenPx);
    static std::vector<RaycastHit2D> RaycastAllScreen(Vec2 screenPx);
    // The same at a world point.
    static RaycastHit2D Raycast(Vec2 worldPoint);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 worldPoint);
};

}  // namespace eng
