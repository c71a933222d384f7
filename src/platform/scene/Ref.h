/*
 * Counts the holders of a target's handle, not of the target, so holding a Ref never keeps the
 * object alive. Each non-null m_Handle stands for one count: Retain adds it, Release gives it back
 * and frees the handle at zero. Reads go through get(), which yields null once the handle's target
 * has been cleared.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

// A non-owning, nullable link to a node or component. It reads empty once its target is destroyed, so
// every link between objects that outlives a call is a Ref; raw pointers live only inside one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const Ref& other) : m_Handle(other.m_Handle) { Retain(); }
    Ref(Ref&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    // Going through get() means that a Ref whose target is gone converts to one with no handle,
    // while a plain copy shares the dead handle.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            m_Handle = other.m_Handle;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            m_Handle = std::exchange(other.m_Handle, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }

    T* get() const {
        if (m_Handle == nullptr || m_Handle->target == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(m_Handle->target);
    }
    // Both operators need a live target, since get() returns null otherwise.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    void Reset(T* target) {
        // Releasing first cannot free the handle of a live target, even when it is the one already
        // held, because the object keeps a count of its own.
        Release();
        if (target != nullptr) {
            m_Handle = static_cast<const Object*>(target)->handle();
            Retain();
        }
    }
    void Retain() {
        if (m_Handle != nullptr) {
            ++m_Handle->refs;
        }
    }
    void Release() {
        if (m_Handle != nullptr && --m_Handle->refs == 0) {
            delete m_Handle;
        }
        m_Handle = nullptr;
    }

    ObjectHandle* m_Handle = nullptr;
};

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    // Hashes what operator== compares, the live target, so the value changes when that target is
    // destroyed.
    size_t operator()(const platform::Ref<T>& r) const { return std::hash<const void*>()(r.get()); }
};
