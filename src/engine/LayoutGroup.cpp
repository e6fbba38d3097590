/*
 * Places a node's active children in a column, a row or a grid, fits a node to its content, and
 * scales a node to cover its parent. PreferredSize adds up the children, spacing and padding, and
 * ApplyLayout places the children by the same measures; ContentSizeFitter sizes the node from its
 * group's PreferredSize. The setters store a value and mark the layout dirty, leaving the placing
 * to ApplyLayout.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Text.h"

namespace eng {
namespace {
// Inactive children are left out, so a hidden one takes no room and leaves no gap. A null node
// gives an empty list.
std::vector<Node*> ActiveChildren(Node* n) {
    std::vector<Node*> out;
    if (!n) return out;
    for (auto& c : n->children())
        if (c->activeSelf() && c->IsAlive()) out.push_back(c.get());
    return out;
}

// Puts a child's rect with its top-left corner at (x, -y) from the parent's top-left corner.
void PlaceTopLeft(Node* child, float x, float y, Vec2 size) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);
    Vec2 p = child->pivot();
    // The position is that of the pivot, with y up. For x 10, y 20, size (100, 40) and a centred
    // pivot it is (60, -40).
    child->SetAnchoredPosition({x + p.x * size.x, -y - (1 - p.y) * size.y});
}

// With 60 free the offset is 0, 30 or 60. A child larger than the room makes `free` negative, so a
// centred one hangs over equally on both sides.
float AlignOffset(float free, int which) { return which == 0 ? 0 : which == 1 ? free * 0.5f : free; }
}  // namespace

void LayoutGroup::SetPadding(Padding p) {
    padding_ = p;
    Node::MarkLayoutDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    align_ = a;
    Node::MarkLayoutDirty();
}

// ---------------------------------------------------------------- vertical

void VerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    Node::MarkLayoutDirty();
}

Vec2 VerticalLayoutGroup::PreferredSize() {
    auto kids = ActiveChildren(node());
    float w = 0, h = 0;
    for (Node* c : kids) {
        Vec2 s = c->RectSize();
        w = std::max(w, s.x);
        h += s.y;
    }
    // Spacing stands between children only: three of height 40 with spacing 10 need 140. With no
    // children, the unsigned size() - 1 would wrap round to a huge number.
    if (!kids.empty()) h += spacing_ * static_cast<float>(kids.size() - 1);
    return {w + padding_.left + padding_.right, h + padding_.top + padding_.bottom};
}

void VerticalLayoutGroup::ApplyLayout() {
    Node* n = node();
    if (!n) return;
    float width = n->RectSize().x - padding_.left - padding_.right;
    float y = padding_.top;
    // The anchor is read as row * 3 + column, so value 5 is column 2 (right) in row 1 (middle).
    // Only the column matters here: the children start at the top padding whatever the row.
    int col = static_cast<int>(align_) % 3;
    for (Node* c : ActiveChildren(n)) {
        Vec2 s = c->RectSize();
        PlaceTopLeft(c, padding_.left + AlignOffset(width - s.x, col), y, s);
        y += s.y + spacing_;
    }
}

// ---------------------------------------------------------------- horizontal

void HorizontalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    Node::MarkLayoutDirty();
}

Vec2 HorizontalLayoutGroup::PreferredSize() {
    auto kids = ActiveChildren(node());
    float w = 0, h = 0;
    for (Node* c : kids) {
        Vec2 s = c->RectSize();
        h = std::max(h, s.y);
        w += s.x;
    }
    if (!kids.empty()) w += spacing_ * static_cast<float>(kids.size() - 1);
    return {w + padding_.left + padding_.right, h + padding_.top + padding_.bottom};
}

void HorizontalLayoutGroup::ApplyLayout() {
    Node* n = node();
    if (!n) return;
    float height = n->RectSize().y - padding_.top - padding_.bottom;
    float x = padding_.left;
    // The row part of the anchor; the children start at the left padding whatever the column.
    int row = static_cast<int>(align_) / 3;
    for (Node* c : ActiveChildren(n)) {
        Vec2 s = c->RectSize();
        PlaceTopLeft(c, x, padding_.top + AlignOffset(height - s.y, row), s);
        x += s.x + spacing_;
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::SetCellSize(Vec2 s) {
    cell_ = s;
    Node::MarkLayoutDirty();
}
void GridLayoutGroup::SetSpacing(Vec2 s) {
    spacing_ = s;
    Node::MarkLayoutDirty();
}
void GridLayoutGroup::SetColumns(int n) {
    columns_ = std::max(0, n);
    Node::MarkLayoutDirty();
}

int GridLayoutGroup::ColumnCount() {
    if (columns_ > 0) return columns_;
    float width = (node() ? node()->RectSize().x : 0) - padding_.left - padding_.right;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns, where 320 / 110 would give 2.
    int n = static_cast<int>(std::floor((width + spacing_.x) / (cell_.x + spacing_.x)));
    // A grid narrower than one cell still gets a column, since the callers divide by this count.
    return std::max(1, n);
}

Vec2 GridLayoutGroup::PreferredSize() {
    int count = static_cast<int>(ActiveChildren(node()).size());
    int cols = ColumnCount();
    // Rounded up: 7 children in 3 columns take 3 rows.
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    int usedCols = std::min(count, cols);
    float w = usedCols * cell_.x + std::max(0, usedCols - 1) * spacing_.x;
    float h = rows * cell_.y + std::max(0, rows - 1) * spacing_.y;
    return {w + padding_.left + padding_.right, h + padding_.top + padding_.bottom};
}

void GridLayoutGroup::ApplyLayout() {
    Node* n = node();
    if (!n) return;
    int cols = ColumnCount();
    int i = 0;
    for (Node* c : ActiveChildren(n)) {
        // Fills row by row: in 3 columns, child 4 (counted from 0) goes to row 1, column 1. Each
        // child is given the cell's size in place of its own.
        int r = i / cols, k = i % cols;
        PlaceTopLeft(c, padding_.left + k * (cell_.x + spacing_.x), padding_.top + r * (cell_.y + spacing_.y), cell_);
        ++i;
    }
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::SetFit(Fit horizontal, Fit vertical) {
    h_ = horizontal;
    v_ = vertical;
    Node::MarkLayoutDirty();
}

void ContentSizeFitter::ApplyLayout() {
    Node* n = node();
    if (!n) return;
    auto resize = [n](int axis, float want) {
        Vec2 sd = n->sizeDelta(), cur = n->RectSize();
        // Shifts the size delta by the difference rather than setting it, as the rect's size may
        // come partly from its anchors: a rect of 200 with delta -20 that wants 150 gets delta
        // -70.
        if (axis == 0) sd.x += want - cur.x;
        else sd.y += want - cur.y;
        n->SetSizeDelta(sd);
    };
    // On a node with both, the group decides the size and the text is not asked.
    if (auto* g = n->GetComponent<LayoutGroup>()) {
        Vec2 want = g->PreferredSize();
        if (h_ == Fit::Preferred) resize(0, want.x);
        if (v_ == Fit::Preferred) resize(1, want.y);
    } else if (auto* t = n->GetComponent<Text>()) {
        if (h_ == Fit::Preferred) resize(0, t->preferredWidth());
        if (v_ == Fit::Preferred) resize(1, t->preferredHeight());  // at the width just set
    }
}

// ---------------------------------------------------------------- cover

void CoverFitter::ApplyLayout() {
    Node* n = node();
    Node* parent = n ? n->parent() : nullptr;
    // Written as a negated test so that a NaN size is turned away along with zero and negative
    // ones, before the division.
    if (!parent || !(art_.x > 0 && art_.y > 0)) return;
    n->SetSizeDelta(art_);
    const Vec2 area = parent->RectSize();
    // The larger ratio covers both axes: art of 100 by 50 in an area of 200 by 200 gives 4, so it
    // shows at 400 by 200 and overhangs in width. One scale for both axes keeps its proportions.
    const float k = std::max(area.x / art_.x, area.y / art_.y);
    n->SetLocalScale({k, k});
}

}  // namespace eng
