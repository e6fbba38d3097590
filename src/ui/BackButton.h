#pragma once
// The button a panel's Back presses, marked where the panel is made: its close, cancel or return
// button, or the choice that lets a box go. The back key clicks the marked button a tap would
// reach on the topmost panel. A mark switched off (SetEnabled(false)) marks nothing: a button
// whose part changes with what it shows (an option box's choices) is marked for the choices
// that close.
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace game {

class BackButton final : public eng::Component {};

// Marks the button on `n` (or `b`) as the one Back presses; returns what it was given.
inline eng::Node* PressedByBack(eng::Node* n) {
    if (n && !n->GetComponent<BackButton>()) n->AddComponent<BackButton>();
    return n;
}
inline eng::Button* PressedByBack(eng::Button* b) {
    if (b) PressedByBack(b->node());
    return b;
}
// Whether Back presses this button.
inline bool IsPressedByBack(const eng::Button* b) {
    const BackButton* mark = b ? b->node()->GetComponent<BackButton>() : nullptr;
    return mark && mark->enabled();
}

}  // namespace game
