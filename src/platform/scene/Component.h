#pragma once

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
    // The World this component lives in (through its node's scene), whichever World is current.
    World& world() const;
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

    Node* m_Node = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_PendingDestroy = false;
    bool m_TornDown = false;  // OnDisable and OnDestroy have run; the memory goes at the end of the frame
    size_t m_UpdateSlot = 0;  // index in the scene's update list
    std::vector<SequenceTask*> m_Sequences;
};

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
