/*
 * Keeps the scene tree: ownership and order of nodes and components, delivery of activity
 * callbacks, and rect transforms computed on demand. Mutators record changes in per-context state
 * and, when layout is affected, raise a global generation counter. The layout getters compare a
 * node's stamp with that counter and bring the stale chain of ancestors up to date from the top
 * down. Pending changes are either listed one by one, for TakeChanges to hand out, or collapsed
 * into a full redraw. Destroying marks a subtree dead at once and passes its ownership to
 * World::Bury.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace eng {
namespace {
// A stamp clock, not state: it only ever goes up, so a node's stamps from an earlier context never
// match a later one's generation.
uint64_t g_layoutGeneration = 1;
// The dirty flags, the root frame and the nodes and areas changed since the last frame.
struct Changes : EngineContext::Part {
    uint64_t rootFrameAt = 0;  // the generation the root frame last changed at
    Affine rootWorld;
    Rect rootRect;
    // False until a root frame is recorded, so the first one counts as a change.
    bool rootKnown = false;
    bool layoutDirty = true;
    bool renderDirty = true;
    bool fullRedraw = true;
    uint64_t marks = 0;  // every mark of a change, counted
    std::vector<Node*> nodes;
    std::vector<Rect> areas;
};
// Looked up on each use, since the current context may differ between calls.
Changes& C() { return EngineContext::Current().Get<Changes>(EngineContext::kNodes); }
// The screen areas a subtree's graphics covered when last drawn.
void AddDrawnAreas(Node* n) {
    // A node with no known drawn area adds nothing itself, but its children may still have been
    // drawn.
    if (n->drawnKnown()) Node::AddDamage(n->drawnRect());
    for (auto& ch : n->children()) AddDrawnAreas(ch.get());
}
// The tree changed shape (a node left it): a new layout, and a redraw of the areas recorded.
void LayoutOnly() {
    // fullRedraw is left alone here, unlike in MarkLayoutDirty; setting it would throw away the
    // gain of recording single areas.
    Changes& c = C();
    ++c.marks;
    ++g_layoutGeneration;
    c.layoutDirty = true;
    c.renderDirty = true;
}
}  // namespace

void Node::MarkLayoutDirty() {
    // Stamps go stale but no node's changedAt_ moves, so RefreshLayout restamps nodes with
    // unchanged inputs instead of recomputing them.
    Changes& c = C();
    ++c.marks;
    ++g_layoutGeneration;
    c.layoutDirty = true;
    c.renderDirty = true;
    c.fullRedraw = true;
}
void Node::MarkRenderDirty() {
    Changes& c = C();
    ++c.marks;
    c.renderDirty = true;
    c.fullRedraw = true;
}
bool Node::layoutDirty() { return C().layoutDirty; }
bool Node::renderDirty() { return C().renderDirty; }
void Node::ClearDirty() {
    Changes& c = C();
    c.layoutDirty = false;
    c.renderDirty = false;
    c.fullRedraw = false;
    // The flag mirrors membership of the list, so both are cleared together. A node left flagged
    // would be skipped by MarkChanged from then on.
    for (Node* n : c.nodes) n->changed_ = false;
    c.nodes.clear();
    c.areas.clear();
}
uint64_t Node::layoutGeneration() { return g_layoutGeneration; }
uint64_t Node::changeMarks() { return C().marks; }

void Node::MarkChanged(Node* n) {
    Changes& c = C();
    ++c.marks;
    c.renderDirty = true;
    // Null stands for a change that no single node covers.
    if (!n) {
        c.fullRedraw = true;
        return;
    }
    // Nothing is queued when a full redraw is already due, the node is already listed, or it is
    // dead. The mark was counted above even so, which lets a reader of changeMarks notice repeated
    // changes.
    if (c.fullRedraw || n->changed_ || !n->IsAlive()) return;
    n->changed_ = true;
    c.nodes.push_back(n);
    // The 4097th entry gives up the list for a full redraw.
    if (c.nodes.size() > 4096) DropChanges();
}
void Node::MarkLayoutChanged(Node* n) {
    ++g_layoutGeneration;
    if (n) {
        // Now newer than computedAt_, so LayoutOutOfDate holds until UpdateLayout runs again.
        n->changedAt_ = g_layoutGeneration;
        n->subtreeChanged_ = true;
        // Stops at the first flagged ancestor, because the ones above it were flagged when it was.
        // Code that clears these flags must therefore not leave a flagged node under a cleared
        // one.
        for (Node* p = n->parent_; p && !p->subtreeChanged_; p = p->parent_) p->subtreeChanged_ = true;
    }
    C().layoutDirty = true;
    MarkChanged(n);
}
void Node::AddDamage(const Rect& screen) {
    Changes& c = C();
    ++c.marks;
    c.renderDirty = true;
    // Written as a negated test so that NaN sizes are dropped along with zero and negative ones.
    if (c.fullRedraw || !(screen.w > 0 && screen.h > 0)) return;
    c.areas.push_back(screen);
    if (c.areas.size() > 4096) DropChanges();
}
// Too many changes to track one by one: the next frame is a full redraw.
void Node::DropChanges() {
    Changes& c = C();
    c.fullRedraw = true;
    for (Node* n : c.nodes) n->changed_ = false;
    c.nodes.clear();
    c.areas.clear();
}
bool Node::fullRedrawNeeded() { return C().fullRedraw; }
void Node::TakeChanges(std::vector<Node*>& nodes, std::vector<Rect>& areas) {
    Changes& c = C();
    // The caller's old contents come back through the swap and are cleared below, keeping their
    // capacity. The lists now belong to the caller: a node's destructor erases it only from the
    // context's list, so these pointers must be used before any of the nodes is freed. The dirty
    // flags stay set until ClearDirty.
    nodes.swap(c.nodes);
    areas.swap(c.areas);
    for (Node* n : nodes) n->changed_ = false;
    c.nodes.clear();
    c.areas.clear();
}

// ---------------------------------------------------------------- Component / Behaviour

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Node::MarkChanged(node_);
    // Callbacks go out only while the node is active in the hierarchy. Otherwise just the flag
    // changes, and PropagateActive delivers them when the node becomes active.
    if (auto* b = ComponentAs<Behaviour>(this)) {
        if (node_ && node_->activeInHierarchy() && IsAlive()) {
            if (on) {
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->Awake();
                }
                if (!b->enableNotified_) {
                    // Set before the call, so that disabling from inside OnEnable finds it set and
                    // sends the matching OnDisable.
                    b->enableNotified_ = true;
                    b->OnEnable();
                }
            } else if (b->enableNotified_) {
                b->enableNotified_ = false;
                b->OnDisable();
            }
        }
    }
    OnEnabledChanged();
}

bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled_ && node_ && node_->activeInHierarchy(); }

// Routines started here have this object as owner and must not resume once it is gone.
Behaviour::~Behaviour() { RoutineScheduler::CancelOwner(this); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }
void Behaviour::StopRoutine(const RoutineHandle& h) { RoutineScheduler::Stop(h); }
void Behaviour::StopAllRoutines() { RoutineScheduler::CancelOwner(this); }

void Behaviour::RegisterMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }

bool Behaviour::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    // A name registered with an empty function counts as missing, since calling it would throw.
    if (it == methods_.end() || !it->second) {
        Log::Error("no method named \"" + name + "\" on " + (node() ? node()->Path() : std::string("a component")));
        return false;
    }
    auto fn = it->second;  // the call may replace the table entry
    fn();
    return true;
}

void Behaviour::Invoke(const std::string& name, float seconds) {
    // Checked now, so a wrong name is reported where the call is made and not after the delay.
    if (!HasMethod(name)) {
        Log::Error("delayed call refused: no method named \"" + name + "\" on " +
                   (node() ? node()->Path() : std::string("a component")));
        return;
    }
    RoutineScheduler::StartDelayedCall(this, name, seconds);
}
void Behaviour::CancelInvoke(const std::string& name) { RoutineScheduler::CancelDelayedCalls(this, name); }
bool Behaviour::IsInvoking(const std::string& name) const {
    return RoutineScheduler::HasDelayedCall(const_cast<Behaviour*>(this), name);
}

// ---------------------------------------------------------------- Node

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // The pending list holds raw pointers. Without this removal, the next TakeChanges or
    // ClearDirty would write to freed memory.
    if (changed_) {
        auto& v = C().nodes;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    // Children first, then components, so a component never outlives the node it points to.
    children_.clear();
    components_.clear();
}

Node* Node::AddChild(std::string name) {
    auto n = std::make_unique<Node>(std::move(name));
    // n is empty after the move below, but the node keeps its address while children_ grows.
    Node* raw = n.get();
    raw->parent_ = this;
    children_.push_back(std::move(n));
    // Comes after linking, so that the walk up through parent_ reaches the ancestors.
    MarkLayoutChanged(raw);
    return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    // World owns the roots. On either path the caller receives ownership, and dropping the result
    // deletes the subtree.
    if (!parent_) return World::DetachRoot(this);
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    // Records where the subtree was last drawn, since after it leaves the tree nothing else would
    // cause those areas to be repainted.
    AddDrawnAreas(this);
    LayoutOnly();
    return self;
}

void Node::SetParent(Node* newParent, int index) {
    if (newParent == parent_ && index < 0) {
        SetAsLastSibling();
        return;
    }
    // Hanging a node under its own subtree would make a cycle of owning pointers cut off from the
    // tree. The walk starts at newParent itself, so newParent == this is refused too.
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("a node cannot become a child of its own descendant: " + Path());
            return;
        }
    // Read before detaching, because the answer depends on the old ancestors.
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return;
    if (!newParent) {
        World::AdoptRoot(std::move(self));
    } else {
        auto& sib = newParent->children_;
        // The index applies after the node has been taken out: with A, B, C, moving A to index 2
        // gives B, C, A. Larger values are cut to the end.
        size_t at = index < 0 ? sib.size() : std::min(static_cast<size_t>(index), sib.size());
        parent_ = newParent;
        sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    }
    MarkLayoutChanged(this);
    bool nowActive = activeInHierarchy();
    // A move between two active parents, or two inactive ones, sends no callbacks.
    if (wasActive != nowActive) PropagateActive(nowActive);
}

int Node::GetSiblingIndex() const {
    // A root reports 0 whatever its place among the roots.
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // This is the final position, as the node is erased before being inserted again: in A, B, C,
    // D, moving B to 2 gives A, C, B, D.
    int target = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (target == cur) return;
    auto self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + target, std::move(self));
    MarkLayoutChanged(this);
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::Find(std::string_view path) const {
    // Takes one slash-separated part per turn: "a/b" finds the child a, then its child b. The
    // first living child of that name wins with no backtracking, so of two children named a only
    // the first is searched. Inactive nodes are found too. An empty path looks for a child with an
    // empty name and does not return this node.
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->IsAlive() && ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindInDescendants(std::string_view name, bool activeOnly) {
    // An inactive node hides its whole subtree, but ancestors above the starting node are not
    // tested. The search is depth first and counts the starting node itself.
    if (activeOnly && !active_) return nullptr;
    if (name_ == name) return this;
    for (auto& ch : children_)
        if (Node* n = ch->FindInDescendants(name, activeOnly)) return n;
    return nullptr;
}

std::string Node::Path() const {
    std::string p = name_;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    // Testing this node alone is enough, because KillSubtree marks the descendants too.
    return IsAlive();
}

void Node::SetActive(bool on) {
    if (active_ == on) return;
    // Under an inactive parent the effective activity stays false either way, so only the flag is
    // stored and no callbacks are sent.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    MarkLayoutChanged(this);
    if (parentActive && IsAlive()) PropagateActive(on);
}

void Node::PropagateActive(bool becameActive) {
    // Components of this subtree whose effective activity just changed.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (becameActive && active_ && !components_[i]->isBehaviour()) components_[i]->OnActivated();
        auto* b = ComponentAs<Behaviour>(components_[i].get());
        if (!b || !b->IsAlive() || !b->enabled()) continue;
        if (becameActive) {
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            // Awake may have destroyed the behaviour or switched the node off, so both are tested
            // again.
            if (!b->enableNotified_ && b->IsAlive() && active_) {
                b->enableNotified_ = true;
                b->OnEnable();
            }
        } else if (b->enableNotified_) {
            b->enableNotified_ = false;
            b->OnDisable();
        }
        // A callback may have destroyed this node, and its children were then killed with it.
        if (!IsAlive()) return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* ch = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, hence the skip.
        // Activity is read again per child, since an earlier child's callback may have switched
        // this node off.
        if (ch->active_) ch->PropagateActive(becameActive && activeInHierarchy());
    }
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    MarkChanged(this);
    // Runs for any kind of component, with node_ already set and before Awake.
    raw->OnAttach();
    if (auto* b = ComponentAs<Behaviour>(raw)) {
        // Awake runs here even for a disabled behaviour, while OnEnable also needs it enabled. The
        // state is read again in between because Awake may change it.
        if (activeInHierarchy()) {
            b->awoken_ = true;
            b->Awake();
            if (b->IsAlive() && b->enabled() && activeInHierarchy()) {
                b->enableNotified_ = true;
                b->OnEnable();
            }
        }
    }
}

void Node::KillSubtree() {
    // Marks only and frees nothing, so the pointers stay valid while the walk goes on.
    MarkDead();
    for (auto& c : components_) {
        if (auto* b = ComponentAs<Behaviour>(c.get())) RoutineScheduler::CancelOwner(b);
        c->MarkDeadFromNode();
    }
    for (auto& ch : children_) ch->KillSubtree();
}

void Node::Destroy(Node* node) {
    // Null and already destroyed nodes are ignored, so a repeated call does nothing.
    if (!node || !node->IsAlive()) return;
    // Needed for roots, for which DetachFromParent returns before its own recording step.
    AddDrawnAreas(node);
    std::unique_ptr<Node> owned = node->DetachFromParent();
    node->KillSubtree();
    LayoutOnly();
    // Without this handover the subtree would be deleted at the end of this scope, perhaps beneath
    // one of its own callbacks that is still running.
    if (owned) World::Bury(std::move(owned));
}

void Node::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    Node* n = component->node_;
    if (auto* b = ComponentAs<Behaviour>(component)) RoutineScheduler::CancelOwner(b);
    component->MarkDeadFromNode();
    // With no node this passes null, which asks for a full redraw.
    MarkChanged(n);
    if (!n) return;
    auto& list = n->components_;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    World::Bury(std::move(owned));
}

void Node::DestroyChildren() {
    while (!children_.empty()) Destroy(children_.back().get());
}

// ---------------------------------------------------------------- rect transform

void Node::SetAnchors(Vec2 min, Vec2 max) {
    // Setting equal values again leaves the generation alone, so code may do so each frame without
    // forcing new layouts. The setters below do the same.
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    MarkLayoutChanged(this);
}
void Node::SetPivot(Vec2 p) {
    if (pivot_ == p) return;
    pivot_ = p;
    MarkLayoutChanged(this);
}
void Node::SetAnchoredPosition(Vec2 p) {
    if (anchoredPosition_ == p) return;
    anchoredPosition_ = p;
    MarkLayoutChanged(this);
}
// UpdateLayout does not use z, so nothing is marked.
void Node::SetLocalZ(float z) { z_ = z; }
void Node::SetSizeDelta(Vec2 s) {
    if (sizeDelta_ == s) return;
    sizeDelta_ = s;
    MarkLayoutChanged(this);
}
void Node::SetLocalScale(Vec2 s) {
    if (scale_ == s) return;
    scale_ = s;
    MarkLayoutChanged(this);
}
void Node::SetRotationDegrees(float deg) {
    if (rotation_ == deg) return;
    rotation_ = deg;
    MarkLayoutChanged(this);
}
void Node::SetClipsChildren(bool on) {
    if (clips_ == on) return;
    clips_ = on;
    // Clipping leaves the rects as they are, so a repaint is enough.
    MarkChanged(this);
}

void Node::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    // With both anchors on one point the parent's size drops out, and sizeDelta_ is the node's
    // actual size.
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void Node::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // In a parent 200 wide, left 10 and right 30 give a delta of -40 and so a width of 160. The
    // position shifts the centre by (10 - 30) / 2 = -10 to 90, and the rect spans 10 to 170.
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void Node::UpdateLayout(const Affine& parentWorld, const Rect& parentRect) {
    Vec2 psize{parentRect.w, parentRect.h};
    Vec2 size{(anchorMax_.x - anchorMin_.x) * psize.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * psize.y + sizeDelta_.y};
    Vec2 refMin{parentRect.x + anchorMin_.x * psize.x, parentRect.y + anchorMin_.y * psize.y};
    Vec2 refMax{parentRect.x + anchorMax_.x * psize.x, parentRect.y + anchorMax_.y * psize.y};
    // The pivot lies at its own fraction of the span between the anchor points. For a parent from
    // 0 to 200 with anchors 0.25 and 0.75, the points are 50 and 150, and a pivot of 0.5 gives 100
    // before the offset.
    Vec2 pivotPos = Lerp(refMin, refMax, 0) + Vec2{(refMax.x - refMin.x) * pivot_.x, (refMax.y - refMin.y) * pivot_.y} +
                    anchoredPosition_;
    world_ = parentWorld * Affine::TRS(pivotPos, rotation_ * 3.14159265358979f / 180.0f, scale_);
    // Local space has its origin at the pivot, so rotation and scale turn about it. A width of 100
    // with pivot 0.5 runs from -50 to 50.
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // layoutStamp_ says when the layout was last known good, computedAt_ when it was last
    // computed. RefreshLayout may move the first alone; children compare against the second.
    layoutStamp_ = computedAt_ = g_layoutGeneration;
    laidOut_ = true;
}

void Node::NoteRootFrame(const Affine& world, const Rect& rect) {
    Changes& c = C();
    const bool same = c.rootKnown && world.a == c.rootWorld.a && world.b == c.rootWorld.b && world.c == c.rootWorld.c &&
                      world.d == c.rootWorld.d && world.tx == c.rootWorld.tx && world.ty == c.rootWorld.ty &&
                      rect.x == c.rootRect.x && rect.y == c.rootRect.y && rect.w == c.rootRect.w && rect.h == c.rootRect.h;
    if (same) return;
    c.rootWorld = world;
    c.rootRect = rect;
    c.rootKnown = true;
    // Raised past the roots' computedAt_, so they recompute, and their children follow through the
    // parent test in LayoutOutOfDate.
    c.rootFrameAt = ++g_layoutGeneration;
}

// The parent's layout was made after this node's (with the same inputs at the same generation,
// it is the same layout).
bool Node::LayoutOutOfDate() const {
    // For a root, rootFrameAt stands in for the parent's computedAt_. The parent must be refreshed
    // first, or its old stamp would hide a pending change.
    return !laidOut_ || changedAt_ > computedAt_ || (parent_ ? parent_->computedAt_ > computedAt_ : C().rootFrameAt > computedAt_);
}

bool Node::RefreshLayout(const Affine& parentWorld, const Rect& parentRect) {
    if (LayoutOutOfDate()) {
        UpdateLayout(parentWorld, parentRect);
        return true;
    }
    // computedAt_ stays as it was, so the children are not recomputed for nothing.
    layoutStamp_ = g_layoutGeneration;
    return false;
}

// The node's layout, and that of the nodes above it up to the first known good at this
// generation (the nodes above that one are too).
void Node::EnsureLayout() {
    if (layoutStamp_ == g_layoutGeneration) return;
    Node* chain[256];
    int n = 0;
    Node* top = this;
    // Collects the stale nodes from this one upward; top ends as the highest one collected.
    for (Node* p = this; p && n < 256 && p->layoutStamp_ != g_layoutGeneration; p = p->parent_) chain[n++] = top = p;
    Affine pw;
    Rect pr;
    if (top->parent_ && top->parent_->layoutStamp_ == g_layoutGeneration) {
        pw = top->parent_->world_;
        pr = top->parent_->rect_;
    } else {
        World::RootFrame(pw, pr);
        // May raise the generation, so it must come before the loop that stamps the nodes.
        NoteRootFrame(pw, pr);
    }
    // Runs from the top down, since each node needs its parent's finished world_ and rect_.
    for (int i = n - 1; i >= 0; --i) {
        Node* c = chain[i];
        if (c->layoutStamp_ != g_layoutGeneration) c->RefreshLayout(pw, pr);
        pw = c->world_;
        pr = c->rect_;
    }
}

Vec2 Node::RectSize() {
    EnsureLayout();
    return {rect_.w, rect_.h};
}
Rect Node::LocalRect() {
    EnsureLayout();
    return rect_;
}
const Affine& Node::WorldMatrix() {
    EnsureLayout();
    // Refers to the node's own field, which a later layout overwrites; copy it to keep the value.
    return world_;
}
Rect Node::ScreenRect() {
    EnsureLayout();
    // Under rotation any corner can be the extreme one: a 100 by 100 rect turned 45 degrees needs
    // a box about 141 wide.
    Vec2 c[4] = {world_.Apply({rect_.x, rect_.y}), world_.Apply({rect_.xMax(), rect_.y}),
                 world_.Apply({rect_.xMax(), rect_.yMax()}), world_.Apply({rect_.x, rect_.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// If a scale of zero flattens the matrix, Inverse gives identity and the screen point comes back
// unchanged.
Vec2 Node::ScreenToLocal(Vec2 screen) { return WorldMatrix().Inverse().Apply(screen); }
Vec2 Node::LocalToScreen(Vec2 local) { return WorldMatrix().Apply(local); }

}  // namespace eng
