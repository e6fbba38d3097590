/*
 * Pointer clicks, and clicks made from code, reach listeners only while the component is active
 * and the canvas groups above allow it; a toggle's flip then goes through SetIsOn.
 */
#include "engine/Button.h"

#include "engine/Graphic.h"
#include "engine/Node.h"

namespace eng {

bool Button::IsInteractable() const { return interactable_ && IsActiveAndEnabled() && CanvasGroup::Interactable(node()); }

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void ClickHandler::OnPointerClick(const PointerEvent& e) {
    if (IsActiveAndEnabled() && CanvasGroup::Interactable(node())) onClick.Invoke(e);
}

bool Toggle::IsInteractable() const { return interactable_ && IsActiveAndEnabled() && CanvasGroup::Interactable(node()); }

void Toggle::SetIsOn(bool on, bool notify) {
    // Done before the equality test, so setting the value it already has still brings the check
    // mark's node in line.
    if (Node* c = checkmark_.get()) c->SetActive(on);
    if (on == isOn_) return;
    isOn_ = on;
    Node::MarkRenderDirty();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(Node* graphic) {
    checkmark_.Reset(graphic);
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng
