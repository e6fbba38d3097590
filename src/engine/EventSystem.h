#pragma once
// Pointer events on UI nodes: press, release, click (release over the same handler that got the
// press) and drags. Handlers are interfaces any component can implement; the event goes to the
// first node from the hit node upwards that has a handler.
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Node;

struct PointerEvent {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement this frame (drags)
    int touchId = -1;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent& e) {}
};

// The mouse wheel over a node: notches turned, positive away from the user.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e, float notches) = 0;
};

class EventSystem {
public:
    // Runs once a frame after input: dispatches press, release, click and drag events.
    static void Process();
    // Whether the pointer (or a given screen point) is over a UI node that takes input.
    static bool IsPointerOverUI();
    static bool IsOverUI(Vec2 screen);
    // The node that got the current press (empty when none).
    static Node* PressedNode();
    static constexpr float kDragThreshold = 10;  // pixels
    // Forgets the press and any drag (the pointer's state is the running engine context's).
    static void Reset();
};

}  // namespace eng
