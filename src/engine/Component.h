#pragma once
// Components attach to nodes. Behaviour is the base of the game's own classes: awake, start,
// update and destroy hooks, routines and delayed calls by name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class Node;

class Component : public Object {
public:
    ~Component() override = default;
    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, alive and on an active node.
    bool IsActiveAndEnabled() const;
    // Cheap kind tests for the per-frame walks (no dynamic_cast on the hot paths).
    bool isBehaviour() const { return isBehaviour_; }
    bool isGraphic() const { return isGraphic_; }
    bool isCanvasGroup() const { return isCanvasGroup_; }

protected:
    virtual void OnEnabledChanged() {}
    // Called once the component sits on its node.
    virtual void OnAttach() {}
    // Called when its node, already holding it, comes to be active in the hierarchy.
    virtual void OnActivated() {}

private:
    friend class Node;
    void MarkDeadFromNode() { MarkDead(); }
    Node* node_ = nullptr;
    bool enabled_ = true;

protected:
    bool isBehaviour_ = false;
    bool isGraphic_ = false;
    bool isCanvasGroup_ = false;
};

// A component as a type or interface (dynamic_cast's answer), cached per the component's own
// class: the answer for a class and the type asked for never changes, and the walks over the
// tree ask it for every component they pass.
template <class T>
T* ComponentAs(Component* c) {
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    static thread_local Slot slots[32];
    const std::type_info* type = &typeid(*c);
    Slot& s = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
    if (s.type != type) {
        T* t = dynamic_cast<T*>(c);
        s = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
    }
    return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
}

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    // Named methods: delayed calls go through this table, so the data can name operations too.
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    bool HasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    // Calls a registered method now; an unknown name is logged and nothing runs. Returns whether it ran.
    bool CallMethod(const std::string& name);
    // Calls the named method after `seconds` (cancelled with the owner).
    void Invoke(const std::string& name, float seconds);
    void CancelInvoke(const std::string& name = "");
    bool IsInvoking(const std::string& name = "") const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Node;
    friend class World;
    friend class Component;
    std::map<std::string, std::function<void()>> methods_;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
};

}  // namespace eng
