#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {

class ContentErrors;
class FieldVisitor;
class Node;
class Scene;
class SequenceScheduler;
class World;
struct SequenceTask;

// What a scene knows of one concrete component class: which classes it is one of, learnt once per
// asked class (by a dynamic_cast on the first instance asked), so that later lookups compare pointers.
class ComponentClass {
public:
    explicit ComponentClass(const std::type_info& type) : m_Type(&type) {}
    const std::type_info& type() const { return *m_Type; }

    // Whether `c` (of this class) is a T: T itself, a base of it or an interface it implements.
    template <class T>
    bool Is(const Component* c) const {
        return Is(typeid(T), c, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
    }
    bool Is(const std::type_info& asked, const Component* c, bool (*test)(const Component*)) const;

private:
    const std::type_info* m_Type;
    mutable std::vector<std::pair<const std::type_info*, bool>> m_Answers;
};

// The base of every behaviour. Hooks are optional; see the lifecycle in Node.h.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The editor fields of the class, read from and written to content.
    virtual void Fields(FieldVisitor& f);
    // Data rules of the class beyond the field kinds ("one colour per piece kind"), checked by
    // --check-content after the tree is built. Report each problem with errors.Add.
    virtual void Validate(ContentErrors& errors) const;

    Node* node() const { return m_Node; }
    // The World this component lives in (its node's scene's), whichever World is current. Kept on the
    // component: a per-frame hook that asks for the time then need not read its node.
    World& world() const { return *m_World; }
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the sequence now up to its first wait; it is owned by this component.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    bool IsSequenceRunning(const SequenceHandle& handle) const;
    size_t sequenceCount() const { return m_Sequences.size(); }

    // The per-frame hooks a class overrides; the scene calls only those (see HooksOf).
    enum Hooks : uint8_t { kStartHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
    // Which of Start, Update and LateUpdate T overrides, found at compile time: naming the hook through
    // T finds Component's own (accessible here) only where no class on the way down overrides it.
    template <class T>
    static constexpr uint8_t HooksOf();
    // Made by code that knows the class (AddComponent<T>, the class registry); a component made any
    // other way is assumed to override every hook.
    template <class T>
    static std::unique_ptr<T> Make();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    friend class SequenceScheduler;

    // The fields of the class come after these, so they are kept few and packed: an update pass reads
    // the derived fields, and the fewer bytes each component spans, the more of them stay in cache.
    Node* m_Node = nullptr;
    World* m_World = nullptr;                 // m_Node's scene's, set with m_Node
    const ComponentClass* m_Class = nullptr;  // the exact class, set when the scene registers it
    uint64_t m_Serial = 0;                    // creation order within the scene
    uint64_t m_StartOrder = 0;                // the order in which pending starts run
    std::vector<SequenceTask*> m_Sequences;
    uint32_t m_AllSlot = UINT32_MAX;         // index in the scene's list of every component
    uint32_t m_UpdateSlot = UINT32_MAX;      // index in the scene's Update list, if it has one
    uint32_t m_LateUpdateSlot = UINT32_MAX;  // index in the scene's LateUpdate list, if it has one
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_PendingDestroy = false;
    bool m_TornDown = false;  // OnDisable and OnDestroy have run; the memory goes at the end of the frame
    // Started, not going away, enabled and on a node active in hierarchy: what the update passes ask,
    // kept here so that they need not visit the node.
    bool m_Runnable = false;
    bool m_StartQueued = false;  // in the scene's list of pending starts
    uint8_t m_Hooks = kAllHooks;

    void RefreshRunnable();
    void SetRunnable(bool runnable);

public:
    // Creation order within the scene: earlier components have smaller numbers.
    uint64_t creationOrder() const { return m_Serial; }
    // The class as the scene knows it (null before the component joins a scene).
    const ComponentClass* componentClass() const { return m_Class; }
};

// Of type T (a component class or an interface): the cast that follows a positive ComponentClass::Is.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T>
bool IsA(const Component* c) {
    return c->componentClass() != nullptr ? c->componentClass()->Is<T>(c)
                                          : dynamic_cast<const T*>(c) != nullptr;
}

// Each test names the hook through T in its own `if constexpr`, so that an override out of reach (a
// protected one) reads as "overrides" instead of failing to compile.
#define RR_COMPONENT_OVERRIDES(T, hook, bit)                                        \
    if constexpr (requires { &T::hook; }) {                                         \
        if constexpr (!std::is_same_v<decltype(&T::hook), void (Component::*)()>) { \
            hooks |= (bit);                                                         \
        }                                                                           \
    } else {                                                                        \
        hooks |= (bit);                                                             \
    }

template <class T>
constexpr uint8_t Component::HooksOf() {
    uint8_t hooks = 0;
    RR_COMPONENT_OVERRIDES(T, Start, kStartHook)
    RR_COMPONENT_OVERRIDES(T, Update, kUpdateHook)
    RR_COMPONENT_OVERRIDES(T, LateUpdate, kLateUpdateHook)
    return hooks;
}

#undef RR_COMPONENT_OVERRIDES

template <class T>
std::unique_ptr<T> Component::Make() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    static_cast<Component&>(*component).m_Hooks = HooksOf<T>();
    return component;
}

// Ends the node (and its subtree) or the component at the end of the frame.
void Destroy(Node* node);
void Destroy(Component* component);
// Ends the node after this much scaled time.
void Destroy(Node* node, float delaySeconds);
// Ends the component now: for a behaviour that must be gone before anything else runs.
void DestroyImmediate(Component* component);

}  // namespace platform

#include "platform/scene/Node.h"

namespace platform {

template <class T>
T* Node::AddComponent() {
    return static_cast<T*>(AddComponent(Component::Make<T>()));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : m_Components) {
        if (IsA<T>(c.get())) {
            return ComponentCast<T>(c.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components) {
        if (IsA<T>(c.get())) {
            out.push_back(ComponentCast<T>(c.get()));
        }
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return m_Node->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_Node->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_Node->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_Node->GetComponentInParent<T>();
}

}  // namespace platform
