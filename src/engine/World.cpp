#include "engine/World.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/EngineContext.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"

namespace eng {
namespace {
struct State : EngineContext::Part {
    std::map<std::string, SceneManager::Builder> builders;
    Scene active;
    std::vector<std::unique_ptr<Node>> sceneRoots;  // the scene root first, then stray roots
    std::unique_ptr<Node> persistent;
    std::vector<std::unique_ptr<Node>> graveNodes;
    std::vector<std::unique_ptr<Component>> graveComponents;
    std::string pendingLoad;
    std::shared_ptr<AsyncOperation> async;
    int asyncFrames = 0;
    std::vector<Behaviour*> updateList;
    std::vector<ILayoutController*> layoutList;
    std::vector<Node*> changed;
    std::vector<Rect> areas, merged;
    // For a frame drawn in part: where each node's subtree ends in the drawing order, and the
    // screen pixels drawn wholly opaque, with the order in which they are drawn.
    struct Cover {
        int order;
        Rect rect;
    };
    std::unordered_map<Node*, int> order, lastOrder;
    std::vector<Cover> covers, lastCovers;  // this frame's, and those of the frame before if it was drawn in part
    std::vector<Rect> coverAreas;           // the areas of this frame's covers, on a whole frame
    bool lastKnown = false;
    std::vector<Rect> before, after;
    Node* worldLayer = nullptr;  // the active scene's "World"
    Vec2 camera{0, 0};           // the camera's position
};
State& S() { return EngineContext::Current().Get<State>(EngineContext::kWorld); }

void BuildEmptyScene(const std::string& name) {
    State& s = S();
    auto root = std::make_unique<Node>("Root");
    root->Stretch();
    Node* world = root->AddChild("World");
    world->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    Node* canvas = root->AddChild("Canvas");
    canvas->Stretch();
    s.active.name_ = name;
    s.active.root_ = root.get();
    s.active.world_ = world;
    s.active.canvas_ = canvas;
    s.worldLayer = world;
    s.sceneRoots.clear();
    s.sceneRoots.push_back(std::move(root));
    Camera::SetPosition(Camera::position());
}

void EnsureScene() {
    if (S().sceneRoots.empty()) BuildEmptyScene("");
}

void CollectBehaviours(Node* n, std::vector<Behaviour*>& out) {
    if (!n->activeSelf() || !n->IsAlive()) return;
    for (auto& c : n->components())
        if (c->isBehaviour() && c->enabled()) out.push_back(static_cast<Behaviour*>(c.get()));
    for (auto& ch : n->children()) CollectBehaviours(ch.get(), out);
}

void CollectLayout(Node* n, std::vector<ILayoutController*>& out) {
    if (!n->activeSelf()) return;
    for (auto& ch : n->children()) CollectLayout(ch.get(), out);  // children first: sizes flow upwards
    for (auto& c : n->components())
        if (auto* l = ComponentAs<ILayoutController>(c.get()); l && c->enabled()) out.push_back(l);
}

// Lays out what changed: a subtree with no change to any rect transform in it, under a node whose
// layout stands, is passed over.
void LayoutTree(Node* n, const Affine& pw, const Rect& pr) {
    const bool again = n->RefreshLayout(pw, pr);
    if (!n->TakeSubtreeChange() && !again) return;
    const Affine& w = n->WorldMatrix();
    Rect r = n->LocalRect();
    for (auto& ch : n->children()) LayoutTree(ch.get(), w, r);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.w > 0 && a.h > 0 && a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// One drawing of the tree, handed down it. A whole frame does not draw the subtrees that come
// before, in drawing order, an opaque cover of the whole frame (numbered as the covers number them):
// every pixel they would draw is drawn over. And it leaves out, for each node, the pixels that opaque
// pictures and fills drawn after it cover: the covers in drawing order with their areas, the number
// of the node being drawn, and the first cover drawn after it. Any other drawing has none of these.
struct DrawPass {
    int hiddenBefore = 0;
    const std::unordered_map<Node*, int>* hiddenOrder = nullptr;
    const std::vector<State::Cover>* covers = nullptr;
    const std::vector<Rect>* coverAreas = nullptr;
    int number = 0;
    size_t nextCover = 0;
};

void ForgetDrawn(Node* n) {
    n->ForgetDrawnRect();
    for (size_t i = 0; i < n->childCount(); ++i) ForgetDrawn(n->child(i));
}

// Draws a subtree. With `area`, only the graphics whose last drawn bounds meet it are drawn (the
// renderer clips to it); every graphic drawn records the screen area it covers.
void DrawTree(DrawPass& pass, Node* n, Renderer& r, float alpha, const Rect* area) {
    const int at = pass.number++;
    auto passOver = [n, &pass] {  // the numbers of the subtree left out
        if (!pass.covers) return;
        auto end = S().order.find(n);
        if (end != S().order.end()) pass.number = end->second;
    };
    if (!n->activeSelf() || !n->IsAlive()) return passOver();
    if (pass.hiddenOrder) {
        auto end = pass.hiddenOrder->find(n);
        if (end != pass.hiddenOrder->end() && end->second <= pass.hiddenBefore) {
            ForgetDrawn(n);  // drawn wherever it shows again
            return passOver();
        }
    }
    for (auto& c : n->components()) {
        if (!c->isCanvasGroup() || !c->enabled()) continue;
        auto* g = static_cast<CanvasGroup*>(c.get());
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (alpha <= 0) return passOver();
        break;
    }
    bool hasGraphic = false;
    for (auto& c : n->components())
        if (c->isGraphic() && c->enabled()) {
            hasGraphic = true;
            break;
        }
    if (hasGraphic && (!area || !n->drawnKnown() || Overlaps(n->drawnRect(), *area))) {
        if (pass.covers) {
            while (pass.nextCover < pass.covers->size() && (*pass.covers)[pass.nextCover].order <= at) ++pass.nextCover;
            r.SetHiddenAreas(pass.coverAreas->data() + pass.nextCover, pass.covers->size() - pass.nextCover);
        }
        DrawContext ctx{r, *n, alpha};
        r.BeginBounds();
        for (auto& c : n->components())
            if (c->isGraphic() && c->enabled()) static_cast<Graphic*>(c.get())->Draw(ctx);
        n->SetDrawnRect(r.EndBounds());
    }
    if (n->childCount() == 0) return;
    bool clip = n->clipsChildren();
    if (clip) r.PushClip(n->ScreenRect());
    for (size_t i = 0; i < n->childCount(); ++i) DrawTree(pass, n->child(i), r, alpha, area);
    if (clip) r.PopClip();
}

// The alpha the canvas groups above `n` give it; false when an ancestor is not drawn at all.
bool InheritedAlpha(Node* n, float& alpha) {
    Node* chain[256];
    int k = 0;
    for (Node* p = n->parent(); p && k < 256; p = p->parent()) chain[k++] = p;
    alpha = 1;
    for (int i = k - 1; i >= 0; --i) {
        Node* p = chain[i];
        if (!p->activeSelf() || !p->IsAlive()) return false;
        for (auto& c : p->components()) {
            if (!c->isCanvasGroup() || !c->enabled()) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
            if (alpha <= 0) return false;
            break;
        }
    }
    return true;
}

void AddDrawnAreas(Node* n, std::vector<Rect>& out) {
    if (n->drawnKnown() && n->drawnRect().w > 0 && n->drawnRect().h > 0) out.push_back(n->drawnRect());
    for (auto& ch : n->children()) AddDrawnAreas(ch.get(), out);
}

namespace {
float AreaOf(const Rect& r) { return r.w * r.h; }

Rect Bounds(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Whether two areas are drawn as one (their bounds): always where each drawing costs little and a
// pass over the tree is what costs; where each pixel drawn costs (a graphics card's drawing), only
// when the bounds add little to what the two cover.
bool MergeInto(const Rect& a, const Rect& e, bool pixelsCost) {
    if (!(a.x <= e.xMax() && e.x <= a.xMax() && a.y <= e.yMax() && e.y <= a.yMax())) return false;
    if (!pixelsCost) return true;
    const Rect both = Rect::Intersect(a, e);
    const float covered = AreaOf(a) + AreaOf(e) - (both.w > 0 && both.h > 0 ? AreaOf(both) : 0.0f);
    return AreaOf(Bounds(a, e)) <= covered * 1.15f;
}

// The parts of `a` outside `e` (up to four), added to `out`.
void AddOutside(const Rect& a, const Rect& e, std::vector<Rect>& out) {
    const Rect in = Rect::Intersect(a, e);
    if (!(in.w > 0 && in.h > 0)) {
        out.push_back(a);
        return;
    }
    if (in.y > a.y) out.push_back({a.x, a.y, a.w, in.y - a.y});
    if (a.yMax() > in.yMax()) out.push_back({a.x, in.yMax(), a.w, a.yMax() - in.yMax()});
    if (in.x > a.x) out.push_back({a.x, in.y, in.x - a.x, in.h});
    if (a.xMax() > in.xMax()) out.push_back({in.xMax(), in.y, a.xMax() - in.xMax(), in.h});
}
}  // namespace

// Whole-pixel areas on the screen, overlapping ones merged (or, where pixels cost, cut apart where
// their bounds would draw much more). False when redrawing everything is simpler (the areas cover
// much of the screen).
bool MergeAreas(std::vector<Rect>& areas, std::vector<Rect>& out, bool pixelsCost) {
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    out.clear();
    for (Rect a : areas) {
        a = Rect::Intersect(a, screen);
        if (!(a.w > 0 && a.h > 0)) continue;
        float x0 = std::floor(a.x), y0 = std::floor(a.y), x1 = std::ceil(a.xMax()), y1 = std::ceil(a.yMax());
        a = {x0, y0, x1 - x0, y1 - y0};
        for (size_t i = 0; i < out.size();) {
            if (MergeInto(a, out[i], pixelsCost)) {
                a = Bounds(a, out[i]);
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        out.push_back(a);
    }
    if (pixelsCost) {
        // Areas left overlapping are cut into parts that do not, so no pixel is drawn twice.
        std::vector<Rect> apart, pieces, rest;
        for (const Rect& a : out) {
            pieces.assign(1, a);
            for (const Rect& e : apart) {
                rest.clear();
                for (const Rect& p : pieces) AddOutside(p, e, rest);
                pieces.swap(rest);
            }
            apart.insert(apart.end(), pieces.begin(), pieces.end());
        }
        if (apart.size() > 16) return MergeAreas(areas, out, false);
        out.swap(apart);
    }
    if (out.size() > 16) {
        Rect u = out[0];
        for (auto& e : out) u = Bounds(u, e);
        out = {u};
    }
    double total = 0;
    for (auto& e : out) total += static_cast<double>(e.w) * e.h;
    return total < 0.6 * static_cast<double>(screen.w) * screen.h;
}

Node* HitTree(Node* n, Vec2 screen) {
    if (!n->activeSelf() || !n->IsAlive()) return nullptr;
    if (n == S().worldLayer) return nullptr;
    // A group that does not block lets taps through its whole subtree, whatever its alpha.
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts()) return nullptr;
    if (n->clipsChildren() && !n->ScreenRect().Contains(screen)) {
        // Children outside the mask cannot be hit; the node itself may still be.
    } else {
        for (size_t i = n->childCount(); i-- > 0;)
            if (Node* h = HitTree(n->child(i), screen)) return h;
    }
    for (auto& c : n->components()) {
        if (!c->isGraphic()) continue;
        auto* gr = static_cast<Graphic*>(c.get());
        if (!gr->enabled() || !gr->raycastTarget()) continue;
        if (gr->HitLocal(n->ScreenToLocal(screen))) return n;
    }
    return nullptr;
}

void DestroyRoots(std::vector<std::unique_ptr<Node>> roots) {
    for (auto& r : roots) {
        Node::Destroy(r.get());
        World::Bury(std::move(r));
    }
}

void ActivatePending(const std::string& name) {
    State& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Destroy every node of the old scene (routines and delayed calls go with their owners).
    DestroyRoots(std::move(s.sceneRoots));
    s.sceneRoots.clear();
    World::FlushDestroyed();
    EventSystem::Reset();
    BuildEmptyScene(name);
    auto builder = it->second;  // the builder may register scenes
    builder(s.active);
    Node::MarkLayoutDirty();
}
}  // namespace

// ---------------------------------------------------------------- Screen / Canvas / Camera

void Screen::Set(int w, int h) {
    if (w == w_ && h == h_) return;
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    Node::MarkLayoutDirty();
}

// A screen at 16:9 or wider is 1080 units high; a squarer one (a 4:3 tablet) is 1920 units wide and
// taller than 1080, so that nothing laid out for 16:9 runs off its sides.
float Canvas::Scale() {
    return std::min(static_cast<float>(Screen::height()) / kReferenceHeight, static_cast<float>(Screen::width()) / kReferenceWidth);
}
Vec2 Canvas::Size() { return {static_cast<float>(Screen::width()) / Scale(), static_cast<float>(Screen::height()) / Scale()}; }
Vec2 Canvas::ScreenToCanvasPoint(Vec2 px) { return px * (1.0f / Scale()); }
Vec2 Canvas::CanvasPointToScreen(Vec2 pt) { return pt * Scale(); }
Affine Canvas::CanvasToScreen() {
    float s = Scale();
    Vec2 size = Size();
    return {s, 0, 0, -s, s * size.x * 0.5f, s * size.y * 0.5f};
}

Vec2 Camera::position() { return S().camera; }
void Camera::SetPosition(Vec2 p) {
    S().camera = p;
    if (Node* world = S().worldLayer) {
        world->SetLocalScale({Canvas::kWorldUnit, Canvas::kWorldUnit});
        world->SetAnchoredPosition(p * -Canvas::kWorldUnit);
    }
    Node::MarkLayoutDirty();
}
Vec2 Camera::WorldToScreen(Vec2 w) {
    Vec2 c = (w - position()) * Canvas::kWorldUnit;
    return Canvas::CanvasToScreen().Apply(c);
}
Vec2 Camera::ScreenToWorld(Vec2 s) {
    Vec2 c = Canvas::CanvasToScreen().Inverse().Apply(s);
    return c * (1.0f / Canvas::kWorldUnit) + position();
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return S().builders.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    S().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        op->isDone = true;
        return op;
    }
    S().async = op;
    S().asyncFrames = 0;
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) { ActivatePending(name); }

Scene& SceneManager::Active() {
    EnsureScene();
    return S().active;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node || !node->IsAlive()) return;
    State& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Node>("DontDestroyOnLoad");
        s.persistent->Stretch();
    }
    node->SetParent(s.persistent.get());
}

// ---------------------------------------------------------------- World

std::vector<Node*> World::Roots() {
    EnsureScene();
    std::vector<Node*> out;
    for (auto& r : S().sceneRoots) out.push_back(r.get());
    if (S().persistent) out.push_back(S().persistent.get());
    return out;
}

Node* World::PersistentRoot() { return S().persistent.get(); }

bool World::IsWorldSpace(const Node* n) {
    for (const Node* p = n; p; p = p->parent())
        if (p == S().worldLayer) return true;
    return false;
}

void World::RootFrame(Affine& world, Rect& rect) {
    world = Canvas::CanvasToScreen();
    Vec2 size = Canvas::Size();
    rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

std::unique_ptr<Node> World::DetachRoot(Node* n) {
    State& s = S();
    for (auto it = s.sceneRoots.begin(); it != s.sceneRoots.end(); ++it)
        if (it->get() == n) {
            auto owned = std::move(*it);
            s.sceneRoots.erase(it);
            return owned;
        }
    if (s.persistent.get() == n) return std::move(s.persistent);
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<Node> n) {
    EnsureScene();
    S().sceneRoots.push_back(std::move(n));
}

void World::Bury(std::unique_ptr<Node> n) { S().graveNodes.push_back(std::move(n)); }
void World::Bury(std::unique_ptr<Component> c) { S().graveComponents.push_back(std::move(c)); }

namespace {
void CallOnDestroy(Node* n) {
    for (auto& c : n->components())
        if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->awoken()) b->OnDestroy();
    for (auto& ch : n->children()) CallOnDestroy(ch.get());
}
}  // namespace

void World::FlushDestroyed() {
    State& s = S();
    // OnDestroy may destroy more: loop until the grave stays empty.
    for (int guard = 0; guard < 64 && (!s.graveNodes.empty() || !s.graveComponents.empty()); ++guard) {
        auto nodes = std::move(s.graveNodes);
        auto comps = std::move(s.graveComponents);
        s.graveNodes.clear();
        s.graveComponents.clear();
        for (auto& c : comps)
            if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->awoken()) b->OnDestroy();
        for (auto& n : nodes) CallOnDestroy(n.get());
        comps.clear();
        nodes.clear();
    }
}

void World::RunUpdate() {
    State& s = S();
    s.updateList.clear();
    for (Node* r : Roots()) CollectBehaviours(r, s.updateList);
    for (size_t i = 0; i < s.updateList.size(); ++i) {
        Behaviour* b = s.updateList[i];
        if (!b->IsActiveAndEnabled()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            if (!b->IsActiveAndEnabled()) continue;
        }
        b->Update();
    }
}

void World::ProcessSceneLoads() {
    State& s = S();
    if (!s.pendingLoad.empty()) {
        std::string name = std::move(s.pendingLoad);
        s.pendingLoad.clear();
        ActivatePending(name);
    }
    if (auto op = s.async) {
        ++s.asyncFrames;
        op->progress = std::min(0.9f, 0.45f * static_cast<float>(s.asyncFrames));
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            s.async.reset();
            ActivatePending(op->scene);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
}

void World::Layout() {
    if (!Node::layoutDirty()) return;
    State& s = S();
    s.layoutList.clear();
    for (Node* r : Roots()) CollectLayout(r, s.layoutList);
    for (auto* l : s.layoutList) l->ApplyLayout();
    Affine pw;
    Rect pr;
    RootFrame(pw, pr);
    Node::NoteRootFrame(pw, pr);
    for (Node* r : Roots()) LayoutTree(r, pw, pr);
}

namespace {
// The whole pixels the renderer draws within a clip; none when it draws nothing there.
Rect PixelsWithin(const Rect& c) {
    if (!(c.w > 0 && c.h > 0)) return {};
    const float x0 = std::floor(c.x), y0 = std::floor(c.y), x1 = std::ceil(c.xMax()), y1 = std::ceil(c.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Walks the tree in drawing order: numbers each node and notes where its subtree ends, and keeps
// the opaque images drawn (cut by their clipping parents as the renderer cuts them: `clip` is the
// intersection of their rects, as the renderer keeps it).
void WalkCovers(State& s, Node* n, bool shown, float alpha, const Rect* clip, int& counter) {
    const int at = counter++;
    bool drawn = shown && n->activeSelf() && n->IsAlive();
    for (auto& c : n->components()) {
        if (!drawn || !c->isCanvasGroup() || !c->enabled()) continue;
        auto* g = static_cast<CanvasGroup*>(c.get());
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        break;
    }
    drawn = drawn && alpha > 0;
    if (drawn) {
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        const Rect clipPixels = clip ? PixelsWithin(*clip) : screen;
        const Rect within = clip ? Rect::Intersect(clipPixels, screen) : screen;
        for (auto& c : n->components()) {
            auto* image = c->isGraphic() ? ComponentAs<Image>(c.get()) : nullptr;
            if (!image) continue;
            Rect rects[9];
            const int count = image->OpaqueAreas(alpha, within, rects);
            for (int i = 0; i < count; ++i) {
                Rect rect = clip ? Rect::Intersect(rects[i], clipPixels) : rects[i];
                if (rect.w > 0 && rect.h > 0) s.covers.push_back({at, rect});
            }
        }
    }
    Rect inner;
    if (drawn && n->clipsChildren() && n->childCount() > 0) {
        inner = clip ? Rect::Intersect(*clip, n->ScreenRect()) : n->ScreenRect();
        clip = &inner;
    }
    for (size_t i = 0; i < n->childCount(); ++i) WalkCovers(s, n->child(i), drawn, alpha, clip, counter);
    s.order[n] = counter;  // the first number after its subtree
}

void FindCovers(State& s) {
    s.order.clear();
    s.covers.clear();
    int counter = 0;
    for (Node* root : World::Roots()) WalkCovers(s, root, true, 1.0f, nullptr, counter);
}

// Whether a cover drawn after a subtree ending at `end` hides the area wholly.
bool Covered(const std::vector<State::Cover>& covers, const Rect& a, int end) {
    for (const auto& c : covers)
        if (c.order >= end && c.rect.x <= a.x && c.rect.y <= a.y && c.rect.xMax() >= a.xMax() && c.rect.yMax() >= a.yMax())
            return true;
    return false;
}

// What of an area the covers drawn after a subtree ending at `end` leave showing: the area cut down
// by each cover that spans it from side to side or from top to bottom, so that what is left is
// still one area; empty where one cover hides it whole. (A cover inside the area's edges leaves it.)
Rect Uncovered(const std::vector<State::Cover>& covers, Rect a, int end) {
    for (bool cut = true; cut;) {
        cut = false;
        for (const auto& c : covers) {
            const Rect& r = c.rect;
            if (c.order < end || !Overlaps(r, a)) continue;
            const bool rows = r.y <= a.y && r.yMax() >= a.yMax(), columns = r.x <= a.x && r.xMax() >= a.xMax();
            if (rows && columns) return {};
            float x0 = a.x, y0 = a.y, x1 = a.xMax(), y1 = a.yMax();
            if (rows && r.x <= x0) x0 = r.xMax();
            else if (rows && r.xMax() >= x1) x1 = r.x;
            else if (columns && r.y <= y0) y0 = r.yMax();
            else if (columns && r.yMax() >= y1) y1 = r.y;
            else continue;
            a = {x0, y0, x1 - x0, y1 - y0};
            cut = true;
        }
    }
    return a;
}
}  // namespace

bool World::Render(Renderer& r, bool full) {
    Layout();
    r.ResetStats();
    State& s = S();
    bool whole = full || !r.persistent() || Node::fullRedrawNeeded();
    if (!whole) {
        // Only what changed since the last drawn frame: the areas changed nodes covered then and
        // cover now (measured without drawing), and the areas of nodes that left the tree.
        Node::TakeChanges(s.changed, s.areas);
        const bool covers = !s.changed.empty();
        if (covers) FindCovers(s);
        for (Node* n : s.changed) {
            if (!n->IsAlive()) continue;
            s.before.clear();
            s.after.clear();
            AddDrawnAreas(n, s.before);
            float alpha = 1;
            if (InheritedAlpha(n, alpha)) {
                r.SetMeasuring(true);
                DrawPass measure;
                DrawTree(measure, n, r, alpha, nullptr);
                r.SetMeasuring(false);
                AddDrawnAreas(n, s.after);
            }
            // The pixels that an opaque picture or fill drawn later hid on the last frame, and hides
            // on this one, show no change: they need not be drawn again.
            auto was = s.lastKnown ? s.lastOrder.find(n) : s.lastOrder.end();
            for (const Rect& a : s.before) {
                const Rect left = was == s.lastOrder.end() ? a : Uncovered(s.lastCovers, a, was->second);
                if (left.w > 0 && left.h > 0) s.areas.push_back(left);
            }
            auto is = s.order.find(n);
            for (const Rect& a : s.after) {
                const Rect left = is == s.order.end() ? a : Uncovered(s.covers, a, is->second);
                if (left.w > 0 && left.h > 0) s.areas.push_back(left);
            }
        }
        s.lastKnown = covers;
        if (covers) {
            s.lastOrder.swap(s.order);
            s.lastCovers.swap(s.covers);
        }
        whole = !MergeAreas(s.areas, s.merged, r.accelerated());
    }
    if (whole) {
        r.MarkWholeFrame();
        // An opaque picture or fill over the whole frame hides whatever is drawn before it.
        int w = 0, h = 0;
        DrawPass pass;
        const bool covered = r.persistent() && SDL_GetRendererOutputSize(r.sdl(), &w, &h) == 0;
        if (covered) {
            FindCovers(s);
            for (const auto& c : s.covers)
                if (c.rect.x <= 0 && c.rect.y <= 0 && c.rect.xMax() >= static_cast<float>(w) && c.rect.yMax() >= static_cast<float>(h))
                    pass.hiddenBefore = std::max(pass.hiddenBefore, c.order);
        }
        if (pass.hiddenBefore > 0) pass.hiddenOrder = &s.order;
        if (covered) {
            s.coverAreas.clear();
            for (const auto& c : s.covers) s.coverAreas.push_back(c.rect);
            pass.covers = &s.covers;
            pass.coverAreas = &s.coverAreas;
            r.SetHiddenAreas(s.coverAreas.data(), s.coverAreas.size());
        }
        if (pass.hiddenBefore == 0) r.Clear(Color::Black());
        for (Node* root : Roots()) DrawTree(pass, root, r, 1.0f, nullptr);
        r.SetHiddenAreas(nullptr, 0);
        // The covers of this frame are the last ones for the frame drawn in part after it.
        s.lastKnown = covered;
        if (covered) {
            s.lastOrder.swap(s.order);
            s.lastCovers.swap(s.covers);
        }
    } else {
        // On a graphics card, where each drawing costs, an area that an opaque picture or fill of
        // this frame covers whole is not filled black first: the cover leaves none of it showing.
        const bool coversKnown = r.accelerated() && s.lastKnown;  // this frame's covers are the last ones
        for (const Rect& area : s.merged) {
            r.SetDamageArea(&area);
            if (!coversKnown || !Covered(s.lastCovers, area, 0)) r.FillRect(area, Color::Black());
            DrawPass pass;
            for (Node* root : Roots()) DrawTree(pass, root, r, 1.0f, &area);
            r.SetDamageArea(nullptr);
        }
    }
    r.Flush();
    s.changed.clear();
    s.areas.clear();
    Node::ClearDirty();
    return whole || !s.merged.empty();
}

Node* World::HitTestUI(Vec2 screen) {
    auto roots = Roots();
    for (size_t i = roots.size(); i-- > 0;)
        if (Node* h = HitTree(roots[i], screen)) return h;
    return nullptr;
}

void World::Reset() {
    State& s = S();
    RoutineScheduler::CancelAll();
    DestroyRoots(std::move(s.sceneRoots));
    s.sceneRoots.clear();
    if (s.persistent) {
        std::vector<std::unique_ptr<Node>> p;
        p.push_back(std::move(s.persistent));
        DestroyRoots(std::move(p));
    }
    FlushDestroyed();
    RoutineScheduler::Tick();
    s.pendingLoad.clear();
    s.async.reset();
    s.active = Scene{};
    s.worldLayer = nullptr;
    Node::MarkLayoutDirty();
}

}  // namespace eng
