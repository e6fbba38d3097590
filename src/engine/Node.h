#pragma once
// The node tree. Every node has a name, an active flag, an ordered list of children, a rect
// transform and components. Positions follow the UI convention: y grows upwards, a node's rect is
// placed by its anchors in the parent's rect, its pivot and its anchored position.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // ---- identity and tree ----
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // A new empty child, appended as the last child.
    Node* AddChild(std::string name = "Node");
    // Moves this node under another parent (as its last child, or at `index`).
    void SetParent(Node* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path "a/b/c" below this node.
    Node* Find(std::string_view path) const;
    // First node of that name in this subtree (this node included), depth first.
    Node* FindInDescendants(std::string_view name, bool activeOnly = false);
    std::string Path() const;  // names from the root, joined by "/"
    bool IsChildOf(const Node* ancestor) const;
    Node* Root();

    // ---- activity ----
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    // ---- destruction (deferred to the end of the frame) ----
    // The node leaves its parent at once, its routines are cancelled and weak handles empty;
    // it gets no update, hit or draw; its memory is freed at the end of the frame.
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    void DestroyChildren();
    bool destroyed() const { return !IsAlive(); }

    // ---- rect transform ----
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    float localZ() const { return z_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 localScale() const { return scale_; }
    float rotationDegrees() const { return rotation_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetLocalZ(float z);
    void SetSizeDelta(Vec2 s);
    void SetLocalScale(Vec2 s);
    void SetRotationDegrees(float deg);
    // Shorthands: a fixed-size rect anchored at one point of the parent, or stretched over it.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Size of the rect in its own units (valid after layout; computed on demand otherwise).
    Vec2 RectSize();
    // The rect in local coordinates: (-pivot * size, size).
    Rect LocalRect();
    // Local-to-screen map (pixels, y down) and the rect's bounding box on screen.
    const Affine& WorldMatrix();
    Rect ScreenRect();
    // Moves the node so its pivot lands at a screen point (pixels).
    Vec2 ScreenToLocal(Vec2 screen);
    Vec2 LocalToScreen(Vec2 local);

    // Children outside this node's rect are clipped when drawn and hit-tested.
    bool clipsChildren() const { return clips_; }
    void SetClipsChildren(bool on);

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // First component of a type or interface on this node.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- engine internals ----
    void Attach(std::unique_ptr<Component> c);
    void UpdateLayout(const Affine& parentWorld, const Rect& parentRect);
    // Lays the node out against its parent's rect (or the root frame) only when what its place
    // follows from changed since it was last laid out: its own rect transform, its parent's
    // layout or the root frame. Otherwise its layout is known good as it stands.
    // Returns whether it was laid out again (its children then must be too).
    bool RefreshLayout(const Affine& parentWorld, const Rect& parentRect);
    // Whether a rect transform in this subtree changed since the last layout of the tree; taken
    // (and cleared) as the layout passes the node. A subtree where nothing changed is skipped.
    bool TakeSubtreeChange() {
        const bool was = subtreeChanged_;
        subtreeChanged_ = false;
        return was;
    }
    // The root frame every root is laid out in; a new one means a new layout everywhere.
    static void NoteRootFrame(const Affine& world, const Rect& rect);
    // Marks a change that needs a new layout (and a redraw).
    static void MarkLayoutDirty();
    static void MarkRenderDirty();
    static bool layoutDirty();
    static bool renderDirty();
    static void ClearDirty();
    static uint64_t layoutGeneration();
    // How many marks of a change (any of these, and the precise ones below) have been made so far.
    static uint64_t changeMarks();
    // Precise marks: what this node and its subtree draw changed (MarkLayoutChanged: its
    // transform too, so a new layout is needed). Renderers whose frame buffer persists redraw
    // only the screen areas such nodes covered before and cover now; the global marks above,
    // which name no node, make the next frame a full redraw.
    static void MarkChanged(Node* n);
    static void MarkLayoutChanged(Node* n);
    // A screen area (pixels) to redraw on the next frame.
    static void AddDamage(const Rect& screen);
    static bool fullRedrawNeeded();
    // Takes the changed nodes and pending screen areas since the last drawn frame.
    static void TakeChanges(std::vector<Node*>& nodes, std::vector<Rect>& areas);
    // The screen area (pixels) this node's graphics covered when last drawn.
    bool drawnKnown() const { return drawnKnown_; }
    const Rect& drawnRect() const { return drawnRect_; }
    void SetDrawnRect(const Rect& r) {
        drawnRect_ = r;
        drawnKnown_ = true;
    }
    // Not drawn, and so to be drawn wherever the screen is drawn again.
    void ForgetDrawnRect() { drawnKnown_ = false; }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !active_) return;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
    }
    void KillSubtree();
    static void DropChanges();
    void PropagateActive(bool becameActive);
    void EnsureLayout();
    std::unique_ptr<Node> DetachFromParent();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool clips_ = false;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    float z_ = 0;
    Vec2 sizeDelta_{100, 100};
    Vec2 scale_{1, 1};
    float rotation_ = 0;

    Affine world_;
    Rect rect_;
    bool LayoutOutOfDate() const;
    uint64_t layoutStamp_ = 0;  // the layout is known good at this generation
    uint64_t changedAt_ = 0;    // the generation of the last change to its own rect transform
    uint64_t computedAt_ = 0;   // the generation of its last layout
    bool laidOut_ = false;
    bool subtreeChanged_ = true;  // also on every node above
    Rect drawnRect_{};
    bool drawnKnown_ = false;
    bool changed_ = false;  // listed among the changed nodes
};

}  // namespace eng
