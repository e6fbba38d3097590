#include "ui/TapReach.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

using namespace eng;

namespace game {

namespace {

// Where the node's middle lies on the screen, as the last layout put it.
Vec2 Middle(Node* n) {
    Rect r = n->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool Within(Node* hit, Node* scope) { return hit == scope || hit->IsChildOf(scope); }

}  // namespace

bool TapCovered(Node* n, Node* scope) {
    if (!n || !n->IsAlive() || !n->activeInHierarchy()) return false;
    Node* hit = World::HitTestUI(Middle(n));
    return hit && !Within(hit, scope ? scope : n);
}

bool TapReaches(Node* n) {
    if (!n || !n->IsAlive() || !n->activeInHierarchy()) return false;
    if (CanvasGroup::EffectiveAlpha(n) < 0.05f || !CanvasGroup::Interactable(n)) return false;
    if (auto* b = n->GetComponent<Button>())
        if (!b->IsInteractable()) return false;
    World::Layout();  // asked between frames too: the rects of what changed since the last frame
    const Vec2 middle = Middle(n);
    Node* hit = World::HitTestUI(middle);
    if (!hit) hit = Physics2D::RaycastScreen(middle).node;  // nothing of the UI there: the world's things
    return hit && Within(hit, n);
}

bool TakesTaps(Node* n) {
    if (!n || !n->activeInHierarchy()) return false;
    for (Graphic* g : n->GetComponentsInChildren<Graphic>())
        if (g->raycastTarget() && g->node()->activeInHierarchy()) return true;
    return false;
}

}  // namespace game
