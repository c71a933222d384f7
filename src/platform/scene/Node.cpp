/*
 * Keeps a node's place in the tree, its on/off state and its cached world transform. Local setters
 * end in MarkTransformDirty, which flags the subtree, and world reads go through UpdateWorld,
 * which recomputes from the topmost stale ancestor down. m_Children owns the child nodes and
 * m_ChildView mirrors it index for index, so a change to one must reach the other. SetActive and
 * SetParent finish with PropagateActive, because it runs component hooks that may change the tree
 * again.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {
// An axis scaled to nothing inverts to 0 instead of infinity, so no infinite values enter the
// transforms: 4 gives 0.25, 0 gives 0.
float SafeInverse(float v) {
    return std::abs(v) > 1e-12f ? 1.0f / v : 0.0f;
}
}  // namespace

Node::Node(Scene& scene, std::string name) : Object(std::move(name)), m_Scene(&scene) {}

Node::~Node() = default;

void Node::SetActive(bool active) {
    if (m_Active == active) {
        return;
    }
    m_Active = active;
    // Under an inactive parent this passes false and returns at once: only the node's own flag has
    // changed, and it counts once the parent is active again.
    PropagateActive(m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
}

void Node::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_Active;
    // An unchanged effective state ends the walk here, so a child switched off by itself stays
    // off, with its subtree, when its parent turns on.
    if (now == m_ActiveInHierarchy) {
        return;
    }
    m_ActiveInHierarchy = now;
    // Done for all components before the first hook, since the hook loop may return early.
    for (const auto& c : m_Components) {
        c->RefreshRunnable();
    }
    // Hooks may destroy components, move children or flip this node again: walk what was there, and stop
    // once a hook has undone the change. Components ended meanwhile keep their memory until the frame ends.
    const std::vector<Component*> components = [this] {
        std::vector<Component*> out;
        out.reserve(m_Components.size());
        for (const auto& c : m_Components) {
            out.push_back(c.get());
        }
        return out;
    }();
    for (Component* c : components) {
        if (m_ActiveInHierarchy != now) {
            return;
        }
        if (c->IsDestroyed() || c->m_Node != this) {
            continue;
        }
        if (now) {
            // The flag pairs each OnEnable with one OnDisable. It is set before the call, so a
            // hook that switches the node off again gets its OnDisable. Components not yet awoken
            // are left to the scene's wake, which runs Awake first.
            if (c->m_Awoken && c->m_Enabled && !c->m_EnabledCalled && !c->IsDestroyed()) {
                c->m_EnabledCalled = true;
                c->OnEnable();
            }
            // Asked again because OnEnable may have disabled or destroyed the component.
            // QueueStart itself ignores one already started or queued.
            if (!c->IsDestroyed() && c->isActiveAndEnabled()) {
                m_Scene->QueueStart(c);
            }
        } else {
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                c->OnDisable();
            }
            c->StopAllSequences();
        }
    }
    const std::vector<Node*> children = m_ChildView;
    for (Node* child : children) {
        if (m_ActiveInHierarchy != now) {
            return;
        }
        // A child moved away by a hook has had its state settled by its own SetParent.
        if (child->m_Parent == this) {
            child->PropagateActive(now);
        }
    }
}

void Node::RebuildChildView() {
    m_ChildView.clear();
    for (const auto& c : m_Children) {
        m_ChildView.push_back(c.get());
    }
}

// Hands ownership to the caller through `out`, which is left untouched if the child is not listed.
// The search runs from the back: for the last of three children, rend - it is 3, so the index is
// 2.
void Node::RemoveChild(Node* child, std::unique_ptr<Node>& out) {
    auto it = std::find(m_ChildView.rbegin(), m_ChildView.rend(), child);
    if (it != m_ChildView.rend()) {
        const auto index = static_cast<std::ptrdiff_t>(m_ChildView.rend() - it - 1);
        out = std::move(m_Children[static_cast<size_t>(index)]);
        m_Children.erase(m_Children.begin() + index);
        m_ChildView.erase(m_ChildView.begin() + index);
    }
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // Moving a node under its own descendant would make a cycle cut off from the scene, and walks
    // up the parents would never end.
    if (parent == m_Parent || parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        return;
    }
    // Read while the old parent is still linked, as the cached values may have to be computed from
    // it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    // Holds the node between the two lists; erasing its old entry would otherwise delete it.
    std::unique_ptr<Node> self;
    if (m_Parent != nullptr) {
        m_Parent->RemoveChild(this, self);
    } else {
        m_Scene->DetachRoot(this, self);
    }
    m_Parent = parent;
    ++m_ParentVersion;
    if (parent != nullptr) {
        parent->m_ChildView.push_back(self.get());
        parent->m_Children.push_back(std::move(self));
    } else {
        m_Scene->AttachRoot(std::move(self));
    }
    MarkTransformDirty();
    if (worldPositionStays) {
        SetRotation(worldRot);
        const Vec3 parentScale = parent != nullptr ? parent->lossyScale() : Vec3::One();
        // World scale 2 under a parent scale of 4 becomes local 0.5, which UpdateWorld multiplies
        // back to 2.
        SetLocalScale({worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)});
        SetPosition(worldPos);
    }
    PropagateActive(parent == nullptr || parent->m_ActiveInHierarchy);
}

// Takes one name per turn: "Body/Slots" looks for "Body", then continues in it with "Slots". The
// first live match is final, with no return to try a namesake. An empty path gives the node
// itself.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->name() == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Starts with the root's name, which Scene::Find expects but Node::Find, searching below its node,
// does not.
std::string Node::Path() const {
    std::string path = name();
    for (const Node* n = m_Parent; n != nullptr; n = n->m_Parent) {
        path = n->name() + "/" + path;
    }
    return path;
}

size_t Node::siblingIndex() const {
    const auto& list = m_Parent != nullptr ? m_Parent->m_ChildView : m_Scene->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<size_t>(it - list.begin());
}

void Node::SetSiblingIndex(size_t index) {
    if (m_Parent == nullptr) {
        m_Scene->SetRootIndex(this, index);
        return;
    }
    auto& list = m_Parent->m_Children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The index counts positions after the node is taken out: moving A to 2 in A, B, C gives B, C,
    // A. Larger values mean the end.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    m_Parent->RebuildChildView();
}

void Node::SetAsLastSibling() {
    // The cast gives the largest size_t, which is clamped to the end for children and roots alike.
    SetSiblingIndex(static_cast<size_t>(-1));
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = m_Parent; n != nullptr; n = n->m_Parent) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

void Node::MarkTransformDirty() {
    ++m_Scene->m_TransformEpoch;
    m_WorldDirty = true;
    ++m_TransformVersion;
    for (const auto& child : m_Children) {
        // A dirty child has only dirty descendants, because UpdateWorld cleans a node only after
        // its ancestors, so the flagging can stop here.
        if (!child->m_WorldDirty) {
            child->MarkTransformDirty();
        } else {
            ++child->m_TransformVersion;
        }
    }
}

uint32_t Node::transformVersion() const {
    return m_TransformVersion;
}

void Node::UpdateWorld() const {
    if (!m_WorldDirty) {
        return;
    }
    if (m_Parent == nullptr) {
        m_WorldPosition = m_LocalPosition;
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
    } else {
        // Must come first: the lines below read the parent's cached fields directly. With an
        // unrotated parent at x 10 and scale 2, local x 1 lands at 12.
        m_Parent->UpdateWorld();
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
        m_WorldScale = Scale(m_Parent->m_WorldScale, m_LocalScale);
        m_WorldPosition = m_Parent->m_WorldPosition +
                          m_Parent->m_WorldRotation * Scale(m_Parent->m_WorldScale, m_LocalPosition);
    }
    m_WorldDirty = false;
}

void Node::SetLocalPosition(Vec3 p) {
    m_LocalPosition = p;
    MarkTransformDirty();
}

void Node::SetLocalRotation(Quat q) {
    m_LocalRotation = q;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 s) {
    m_LocalScale = s;
    MarkTransformDirty();
}

Vec3 Node::position() const {
    UpdateWorld();
    return m_WorldPosition;
}

Quat Node::rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

Vec3 Node::lossyScale() const {
    UpdateWorld();
    return m_WorldScale;
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(m_Parent == nullptr ? p : m_Parent->InverseTransformPoint(p));
}

void Node::SetRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(m_Parent == nullptr ? q : m_Parent->rotation().Inverse() * q);
}

Vec3 Node::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return m_WorldPosition + m_WorldRotation * Scale(m_WorldScale, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. World x 12 under a node at 10
// with scale 2 gives 1; an axis of zero scale gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    const Vec3 unrotated = m_WorldRotation.Inverse() * (world - m_WorldPosition);
    return {unrotated.x * SafeInverse(m_WorldScale.x), unrotated.y * SafeInverse(m_WorldScale.y),
            unrotated.z * SafeInverse(m_WorldScale.z)};
}

void Node::Reserve(size_t components, size_t children) {
    m_Components.reserve(components);
    m_Children.reserve(children);
    m_ChildView.reserve(children);
}

// The node takes ownership before the scene lists the raw pointer. No Start can be queued yet, as
// QueueStart refuses a component that is not awoken.
Component* Node::AddComponentUnawoken(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_Node = this;
    c->m_World = &m_Scene->world();
    m_Components.push_back(std::move(component));
    m_Scene->Register(c);
    return c;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* c = AddComponentUnawoken(std::move(component));
    // Awake runs before this returns, even on an inactive node; OnEnable follows only if the
    // component is enabled and the node active in hierarchy.
    m_Scene->Wake(c);
    return c;
}

}  // namespace platform
