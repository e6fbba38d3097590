#pragma once
// Layout groups place their node's active children before transforms are computed: a vertical
// list from the top, a horizontal list from the left, or a grid of fixed cells filled row by row.
// Children keep their own sizes in the lists (grid cells set theirs) and go in sibling order.
// A content size fitter sizes its node to what its group (or text) needs; a cover fitter scales a
// picture of its own size evenly until it covers its parent.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TextLayout.h"
#include "engine/World.h"

namespace eng {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public ILayoutController {
public:
    Padding padding() const { return padding_; }
    void SetPadding(Padding p);
    // Where the children sit across the group's rect (a vertical list aligns them left, centre
    // or right; a horizontal list top, middle or bottom).
    TextAnchor childAlignment() const { return align_; }
    void SetChildAlignment(TextAnchor a);
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() = 0;

protected:
    Padding padding_;
    TextAnchor align_ = TextAnchor::UpperLeft;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    void ApplyLayout() override;
    Vec2 PreferredSize() override;

private:
    float spacing_ = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    void ApplyLayout() override;
    Vec2 PreferredSize() override;

private:
    float spacing_ = 0;
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize() const { return cell_; }
    void SetCellSize(Vec2 s);
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s);
    // Columns per row; 0 fits as many as the rect's width holds.
    int columns() const { return columns_; }
    void SetColumns(int n);
    int ColumnCount();
    void ApplyLayout() override;
    Vec2 PreferredSize() override;

private:
    Vec2 cell_{100, 100};
    Vec2 spacing_{0, 0};
    int columns_ = 0;
};

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class Fit { Unconstrained, Preferred };
    ContentSizeFitter(Fit horizontal = Fit::Unconstrained, Fit vertical = Fit::Preferred) : h_(horizontal), v_(vertical) {}
    void SetFit(Fit horizontal, Fit vertical);
    void ApplyLayout() override;

private:
    Fit h_, v_;
};

// Sizes its node (placed at a point of its parent) as the art it holds, `art` in canvas units, and
// scales it evenly about its pivot by the least that covers the parent's whole rect: a parent of
// another shape than the art crops the art's sides or its top and foot, and leaves no edge bare.
class CoverFitter : public Component, public ILayoutController {
public:
    explicit CoverFitter(Vec2 art) : art_(art) {}
    void ApplyLayout() override;

private:
    Vec2 art_;
};

}  // namespace eng
