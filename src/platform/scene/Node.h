#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Object.h"

namespace platform {

class Component;
class Scene;

// One scene object and its transform. Nodes own their children and components; the scene owns the roots.
//
// Lifecycle of components:
//  1. Built from content, a whole tree gets its fields and references first; then Awake runs on every
//     component of the tree (parents before children, components in order, active or not), then
//     OnEnable on those active in hierarchy. AddComponent in code does the same for one component.
//  2. Start runs once, at the next update pass, before the component's first Update, once it is active.
//  3. Update and LateUpdate reach enabled components of nodes active in hierarchy, in creation order.
//  4. Destroy takes effect at the end of the frame: OnDisable, OnDestroy, then the memory goes.
//  5. SetActive(false) calls OnDisable on the node's and its active descendants' components and ends
//     their sequences; SetActive(true) calls OnEnable.
class Node final : public Object {
public:
    Node(Scene& scene, std::string name);
    ~Node() override;

    Scene& scene() const { return *m_Scene; }

    // Activation.
    bool activeSelf() const { return m_Active; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    Node* parent() const { return m_Parent; }
    void SetParent(Node* parent, bool worldPositionStays = false);
    // While the frame's destroys are carried out, a child destroyed in them is still listed (destroyed)
    // until they are all done.
    const std::vector<Node*>& children() const { return m_ChildView; }
    size_t childCount() const { return m_Children.size(); }
    Node* GetChild(size_t index) const {
        return index < m_Children.size() ? m_Children[index].get() : nullptr;
    }
    // A descendant by path of names ("Body/Slots/Slot0"); nullptr when there is none.
    Node* Find(std::string_view path) const;
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node* ancestor) const;
    std::string Path() const;

    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    // Transform: local values are relative to the parent, world values to the scene.
    Vec3 localPosition() const { return m_LocalPosition; }
    Quat localRotation() const { return m_LocalRotation; }
    Vec3 localScale() const { return m_LocalScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    // Components.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    // Adds without any lifecycle call: content uses it while building a tree, then wakes the tree.
    Component* AddComponentUnawoken(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    // Makes room for this many components and children in all (a tree built from a known plan).
    void Reserve(size_t components, size_t children);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Bumped whenever the world transform of this node may have changed.
    uint32_t transformVersion() const;
    // Bumped whenever the node is moved under another parent.
    uint32_t parentVersion() const { return m_ParentVersion; }

private:
    friend class Component;
    friend class Scene;

    void MarkTransformDirty();
    void UpdateWorld() const;
    void PropagateActive(bool parentActive);
    void RemoveChild(Node* child, std::unique_ptr<Node>& out);
    void RebuildChildView();

    Scene* m_Scene;
    Node* m_Parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<Node*> m_ChildView;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_Active = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    bool m_LosingChildren =
        false;  // among the scene's parents whose destroyed children go at the flush's end
    int m_Layer = 0;

    Vec3 m_LocalPosition{};
    Quat m_LocalRotation = Quat::Identity();
    Vec3 m_LocalScale = Vec3::One();

    mutable bool m_WorldDirty = true;
    mutable uint32_t m_TransformVersion = 0;
    uint32_t m_ParentVersion = 0;
    mutable Vec3 m_WorldPosition{};
    mutable Quat m_WorldRotation = Quat::Identity();
    mutable Vec3 m_WorldScale = Vec3::One();
};

// Node::AddComponent<T> is defined in Component.h, which knows how components are made.

// GetComponent<T> and GetComponents<T> are defined in Component.h, with the class lookups they use.

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& child : m_Children) {
        if (child->IsDestroyed()) {
            continue;  // destroyed in this frame's flush, not yet taken out
        }
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_ActiveInHierarchy) {
        return out;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (const auto& child : m_Children) {
        if (child->IsDestroyed()) {
            continue;
        }
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->m_Parent) {
        if (T* t = n->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace platform
