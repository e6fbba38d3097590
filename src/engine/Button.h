#pragma once
// A button: a click (release over the same button as the press) runs its listeners while the
// button and every canvas group above it are interactable. Hits come from a graphic on the node
// or below it (a raycast target).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace eng {

// A list of listeners with add, remove, remove-all and replace.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;
    int Add(Fn fn) {
        list_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void Remove(int id) {
        std::erase_if(list_, [id](const auto& e) { return e.first == id; });
    }
    void RemoveAll() { list_.clear(); }
    // Replaces every listener by this one.
    int Set(Fn fn) {
        RemoveAll();
        return Add(std::move(fn));
    }
    size_t size() const { return list_.size(); }
    // Runs a copy of the list: listeners may change the list while it runs.
    void Invoke(Args... args) const {
        auto copy = list_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Fn>> list_;
    int next_ = 0;
};

class Button : public Component, public IPointerClickHandler {
public:
    Listeners<> onClick;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The button's own flag and every canvas group above it.
    bool IsInteractable() const;
    // A click from code: the same as a tap.
    void Click();
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool interactable_ = true;
};

// A pointer-click handler for any node, with listeners (no interactable state of its own; canvas
// groups above still stop it when they are not interactable).
class ClickHandler : public Component, public IPointerClickHandler {
public:
    Listeners<const PointerEvent&> onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

// An on/off switch; a click flips it. Its check mark node is shown while it is on.
class Toggle : public Component, public IPointerClickHandler {
public:
    Listeners<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    void SetCheckmark(Node* graphic);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool isOn_ = false;
    bool interactable_ = true;
    Weak<Node> checkmark_;
};

}  // namespace eng
