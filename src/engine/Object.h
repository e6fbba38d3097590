#pragma once
// Base of every engine object (nodes and components) and the weak handle that empties when the
// object is destroyed.
#include <memory>
#include <utility>

namespace eng {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed (its memory lives until the end of the frame).
    bool IsAlive() const { return *alive_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

// A handle that reads as empty once its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& o) : ptr_(o.RawUnchecked()), token_(o.Token()) {}

    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? static_cast<const Object*>(p)->AliveToken() : nullptr;
    }
    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    Weak& operator=(T* p) {
        Reset(p);
        return *this;
    }

    T* RawUnchecked() const { return ptr_; }
    const std::shared_ptr<bool>& Token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
};

// The manager-instance rule: a manager takes its static field if the field is empty or the object
// it held is gone, and on destroy clears the field only if the field still points at it.
template <class T>
bool RegisterInstance(Weak<T>& field, T* self) {
    if (field.get() != nullptr && field.get() != self) return false;
    field.Reset(self);
    return true;
}
template <class T>
void UnregisterInstance(Weak<T>& field, T* self) {
    if (field.RawUnchecked() == self && field.Token() == self->AliveToken()) field.Reset();
}

}  // namespace eng
