#include "engine/World.h"

#include <algorithm>
#include <map>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"

namespace eng {
namespace {
struct State {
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
};
State& S() {
    static State s;
    return s;
}
Node* g_worldLayer = nullptr;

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
    g_worldLayer = world;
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
        if (auto* l = dynamic_cast<ILayoutController*>(c.get()); l && c->enabled()) out.push_back(l);
}

void LayoutTree(Node* n, const Affine& pw, const Rect& pr) {
    n->UpdateLayout(pw, pr);
    const Affine& w = n->WorldMatrix();
    Rect r = n->LocalRect();
    for (auto& ch : n->children()) LayoutTree(ch.get(), w, r);
}

void DrawTree(Node* n, Renderer& r, float alpha) {
    if (!n->activeSelf() || !n->IsAlive()) return;
    for (auto& c : n->components()) {
        if (!c->isCanvasGroup() || !c->enabled()) continue;
        auto* g = static_cast<CanvasGroup*>(c.get());
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (alpha <= 0) return;
        break;
    }
    DrawContext ctx{r, *n, alpha};
    for (auto& c : n->components())
        if (c->isGraphic() && c->enabled()) static_cast<Graphic*>(c.get())->Draw(ctx);
    if (n->childCount() == 0) return;
    bool clip = n->clipsChildren();
    if (clip) r.PushClip(n->ScreenRect());
    for (size_t i = 0; i < n->childCount(); ++i) DrawTree(n->child(i), r, alpha);
    if (clip) r.PopClip();
}

Node* HitTree(Node* n, Vec2 screen) {
    if (!n->activeSelf() || !n->IsAlive()) return nullptr;
    if (n == g_worldLayer) return nullptr;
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

float Canvas::Scale() { return static_cast<float>(Screen::height()) / kReferenceHeight; }
Vec2 Canvas::Size() { return {static_cast<float>(Screen::width()) / Scale(), kReferenceHeight}; }
Vec2 Canvas::ScreenToCanvasPoint(Vec2 px) { return px * (1.0f / Scale()); }
Vec2 Canvas::CanvasPointToScreen(Vec2 pt) { return pt * Scale(); }
Affine Canvas::CanvasToScreen() {
    float s = Scale();
    Vec2 size = Size();
    return {s, 0, 0, -s, s * size.x * 0.5f, s * size.y * 0.5f};
}

void Camera::SetPosition(Vec2 p) {
    pos_ = p;
    if (g_worldLayer) {
        g_worldLayer->SetLocalScale({Canvas::kWorldUnit, Canvas::kWorldUnit});
        g_worldLayer->SetAnchoredPosition(p * -Canvas::kWorldUnit);
    }
    Node::MarkLayoutDirty();
}
Vec2 Camera::WorldToScreen(Vec2 w) {
    Vec2 c = (w - pos_) * Canvas::kWorldUnit;
    return Canvas::CanvasToScreen().Apply(c);
}
Vec2 Camera::ScreenToWorld(Vec2 s) {
    Vec2 c = Canvas::CanvasToScreen().Inverse().Apply(s);
    return c * (1.0f / Canvas::kWorldUnit) + pos_;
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
        if (p == g_worldLayer) return true;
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
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken()) b->OnDestroy();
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
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken()) b->OnDestroy();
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
    for (Node* r : Roots()) LayoutTree(r, pw, pr);
}

void World::Render(Renderer& r) {
    Layout();
    r.ResetStats();
    r.Clear(Color::Black());
    for (Node* root : Roots()) DrawTree(root, r, 1.0f);
    Node::ClearDirty();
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
    g_worldLayer = nullptr;
    EventSystem::Reset();
    Node::MarkLayoutDirty();
}

}  // namespace eng
