#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the text typed (SDL text input,
// so an IME's committed text arrives whole), shows the IME composition after the text, deletes
// with backspace, pastes with Ctrl+V and ends with Return or a tap elsewhere. The text is kept
// exactly as typed (no trimming); `characterLimit` caps it in code points (0: no cap).
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace eng {

class Text;

class InputField : public Behaviour, public IPointerClickHandler {
public:
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (capped to the limit); listeners hear of a change.
    void SetText(const std::string& t);
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int n);
    // The label that shows the text, and the one shown while it is empty.
    void SetTextComponent(Text* t);
    void SetPlaceholder(Text* t);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool focused() const { return focused_; }
    void Focus();
    void EndEdit();

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void Insert(const std::string& s);
    void Refresh();

    std::string text_;
    std::string composition_;
    int limit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    int64_t focusFrame_ = -1;
    Weak<Text> label_, placeholder_;
};

}  // namespace eng
