/*
 * Edits one line of text while focused, with Update taking the frame's input from Input. Changes
 * to the text go through SetText, which caps it, redraws the labels and then tells the listeners.
 * Focus and EndEdit bracket an edit, and the composition is shown but stays out of the text until
 * it is committed.
 */
#include "engine/InputField.h"

#include <SDL.h>

#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Utf8.h"

namespace eng {

void InputField::SetText(const std::string& t) {
    std::string capped = limit_ > 0 ? utf8::Prefix(t, static_cast<size_t>(limit_)) : t;
    // Compared after the cut: with a limit of 3, typing "d" after "abc" gives "abc" again, and no
    // listener is called.
    if (capped == text_) return;
    text_ = std::move(capped);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int n) {
    limit_ = std::max(0, n);
    // Setting the text to itself applies the new cap, and listeners hear of the cut.
    if (limit_ > 0 && utf8::Length(text_) > static_cast<size_t>(limit_)) SetText(text_);
}

void InputField::SetTextComponent(Text* t) {
    label_.Reset(t);
    Refresh();
}
void InputField::SetPlaceholder(Text* t) {
    placeholder_.Reset(t);
    Refresh();
}

void InputField::Focus() {
    if (focused_ || !interactable_ || !CanvasGroup::Interactable(node())) return;
    focused_ = true;
    focusFrame_ = Time::frameCount();
    if (node()) {
        // The IME's candidate window opens beside the field.
        Rect r = node()->ScreenRect();
        SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
        SDL_SetTextInputRect(&sr);
    }
    SDL_StartTextInput();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so an EndEdit called from one of them returns at once.
    focused_ = false;
    composition_.clear();
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Insert(const std::string& s) {
    if (s.empty()) return;
    std::string t = text_ + s;
    // A single line: line breaks in pasted text are dropped, everything else is kept.
    t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    SetText(t);
}

void InputField::Update() {
    if (!focused_) return;
    // A press outside the field ends the edit (the press that focused it does not).
    if (Input::PointerDown() && focusFrame_ != Time::frameCount()) {
        Node* hit = EventSystem::PressedNode();
        // A press on a child, such as the label, counts as inside; a press on nothing is outside.
        if (!hit || !(hit == node() || hit->IsChildOf(node()))) {
            EndEdit();
            return;
        }
    }
    Insert(Input::TextTyped());
    if (Input::KeyPressed(Key::Paste)) {
        if (char* clip = SDL_GetClipboardText()) {
            Insert(clip);
            SDL_free(clip);
        }
    }
    if (Input::KeyPressed(Key::Backspace) && !text_.empty()) {
        size_t n = utf8::Length(text_);
        // Takes off a whole code point, not a byte: "né" is three bytes but has length 2, and
        // becomes "n".
        SetText(utf8::Prefix(text_, n - 1));
    }
    if (composition_ != Input::Composition()) {
        composition_ = Input::Composition();
        Refresh();
    }
    // Comes last, so that text typed in the same frame is part of what onEndEdit receives.
    if (Input::KeyPressed(Key::Return)) EndEdit();
}

void InputField::OnDisable() { EndEdit(); }

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::Refresh() {
    if (Text* t = label_.get()) t->SetText(text_ + composition_);
    if (Text* p = placeholder_.get())
        if (p->node()) p->node()->SetActive(text_.empty() && composition_.empty());
}

}  // namespace eng
