#pragma once
// A scroll view: its node is the viewport (it clips its children) and one child is the content,
// dragged along the enabled axes and kept inside the viewport (content smaller than the viewport
// stays at its top-left).
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/World.h"

namespace eng {

class ScrollView : public Component, public IDragHandler, public IScrollHandler, public ILayoutController {
public:
    void SetContent(Node* content);
    Node* content() const { return content_.get(); }
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    // Moves the content by a distance in the viewport's units (y up) and keeps it in bounds.
    void ScrollBy(Vec2 delta);
    // 0 at the top (left), 1 at the bottom (right).
    float verticalPosition();
    void OnDrag(const PointerEvent& e) override;
    // A wheel notch moves the content by kWheelStep units: towards the top when turned away.
    void OnScroll(const PointerEvent& e, float notches) override;
    static constexpr float kWheelStep = 120;
    void ApplyLayout() override;

protected:
    void OnAttach() override;

private:
    void Clamp();
    Weak<Node> content_;
    bool vertical_ = true, horizontal_ = false;
};

}  // namespace eng
