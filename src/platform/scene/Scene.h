#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;
class Node;
class World;

// The nodes of one loaded scene, the index of its live components by exact class, and the lists that
// drive the lifecycle (pending starts, updates, deferred destroys).
class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return *m_World; }
    const std::string& name() const { return m_Name; }

    // A new node, active, at the end of the parent's children (or of the roots).
    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<Node*>& roots() const { return m_RootView; }
    // A node by path from the roots ("Canvas/HUD/Timer"), or nullptr.
    Node* Find(std::string_view path) const;

    // Components of class T or of a class derived from it (T may be an abstract base or an interface), in
    // creation order. A lookup, not a walk: the first search for a class indexes it, and the scene keeps
    // that index up to date as components come and go.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    size_t componentCount() const { return m_ComponentCount; }
    // Changes whenever a T (or a class derived from it) joins or leaves: a cache built over the Ts knows
    // when to look again, and a frame in which none came or went costs it nothing. Indexes T on first ask.
    template <class T>
    uint64_t ClassVersion() const {
        Index<T>();
        return m_ByClass.find(&typeid(T))->second.version;
    }
    // Bumped whenever a component joins or leaves, and whenever any node's transform (or anything else
    // NoteChange reports, such as a collider's shape) changes: caches built over the scene (the ray
    // casts' broad phase) know when to look again.
    uint64_t componentsVersion() const { return m_ComponentsVersion; }
    uint64_t transformEpoch() const { return m_TransformEpoch; }
    void NoteChange() { ++m_TransformEpoch; }
    size_t nodeCount() const { return m_NodeCount; }
    // The remembered answer of a one-per-scene lookup by class (empty until one is stored, and again once
    // the component is gone). Kept by the scene, so a reload or another World never sees it.
    Ref<Component>& LookupSlot(const std::type_info& type) { return m_Lookups[&type]; }

    // Lifecycle, driven by the World's frame.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Carries out deferred destroys whose time has come; frees what was torn down.
    void FlushDestroys();
    // Tears down every node (scene unload).
    void DestroyAll();

    // Calls Awake on every component of the tree not yet awake (parents first, components in order),
    // then OnEnable on those active in hierarchy. Content calls it once a tree is fully built.
    void WakeTree(Node* root);
    // The same over several trees at once: Awake on all of them, then OnEnable (a scene's roots).
    void WakeTrees(const std::vector<Node*>& roots);
    void Wake(Component* component);

    void QueueDestroy(Node* node);
    void QueueDestroy(Node* node, float delaySeconds);
    void QueueDestroy(Component* component);
    void DestroyComponentNow(Component* component);

private:
    friend class Component;
    friend class Node;

    // Puts an awake, never-started component that overrides a per-frame hook among the pending starts
    // (again, when it was skipped while hidden or disabled).
    void QueueStart(Component* c);
    // A list of components in creation order, each holding its index; removed ones leave an empty entry
    // until compacted at the end of a frame once a quarter of the list are holes, from the first hole on
    // (what comes before it stays put, so a frame that ends a few new components does not touch the old
    // ones). In a list with a hook, each entry holds, beside the component, its own override of the hook
    // found when it joined (`calls`), or null while the component is not runnable: a pass reads one flat
    // array, calls straight from it without reading the object's virtual table (another cache line of every
    // component), and touches only the components it calls.
    using HookFn = void (*)(Component*);
    static constexpr size_t kNoHole = SIZE_MAX;
    // The hooks as plain functions, where the override cannot be read from the virtual table.
    static void CallUpdate(Component* c);
    static void CallLateUpdate(Component* c);
    struct HookList {
        struct Entry {
            Component* item = nullptr;
            HookFn call = nullptr;
        };
        std::vector<Entry> entries;
        std::vector<HookFn> calls;  // each entry's override, runnable or not
        size_t firstHole = kNoHole;
        uint32_t Component::*slot;
        void (Component::*hook)() = nullptr;
        size_t holes = 0;

        void Add(Component* c);
        static HookFn OverrideOf(Component* c, void (Component::*hook)());
        void Remove(Component* c);
        void Mark(const Component* c, bool runnable);
        void Compact();
        void Clear();
    };
    // Copies the component's runnable flag into the update lists.
    void MarkRunnable(const Component* c);

    void Register(Component* c);
    void Unregister(Component* c);
    void AttachRoot(std::unique_ptr<Node> node);
    void DetachRoot(Node* node, std::unique_ptr<Node>& out);
    void SetRootIndex(Node* node, size_t index);
    void RebuildRootView();
    void WakeRoots(Node* const* roots, size_t count);
    void CollectAwake(Node* node, std::vector<Component*>& out);
    void CollectEnable(Node* node, std::vector<Component*>& out);
    void RunUpdatePass(bool late);
    void MarkPending(Node* node);
    void TearDown(Node* node);
    void TearDownComponent(Component* c);
    void DestroyNodeNow(Node* node);
    // Takes the nodes destroyed during the flush out of their parents' lists and the roots, each list in
    // one pass, and hands them to m_DeadNodes.
    void DropDestroyedNodes();
    void DropDestroyed(std::vector<std::unique_ptr<Node>>& owned, std::vector<Node*>& view);
    // The components that are a T, indexed on first use.
    template <class T>
    const std::vector<Component*>& Index() const {
        return Index(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    const std::vector<Component*>& Index(const std::type_info& type, bool (*test)(const Component*)) const;
    const ComponentClass& ClassOf(const std::type_info& type);

    World* m_World;
    std::string m_Name;
    std::vector<std::unique_ptr<Node>> m_Roots;
    std::vector<Node*> m_RootView;
    // Keyed by the address of the type_info (one per class in this program; a second would only mean a
    // second, equally right, entry).
    std::unordered_map<const std::type_info*, std::unique_ptr<ComponentClass>> m_Classes;
    // By every class asked for: the components that are one, in creation order, beside their creation
    // numbers (sorted, so a leaving component is found by a binary search); one that leaves leaves a
    // null until the end of a frame in which a quarter of the list are holes compacts it from its first
    // hole on.
    struct ClassIndex {
        const std::type_info* type;
        bool (*test)(const Component*);
        std::vector<Component*> components;
        std::vector<uint64_t> serials;
        size_t firstHole = kNoHole;
        uint64_t version = 0;  // from the scene's m_ClassChanges, so no two states share one
        size_t holes = 0;

        void Add(Component* c);
        void Remove(const Component* c);
        void Compact();
    };
    mutable std::unordered_map<const std::type_info*, ClassIndex> m_ByClass;
    // For each concrete class, the indexes its components belong to, worked out again only after a new
    // index has been made: joining and leaving touch only those (entries of the map above do not move).
    struct Memberships {
        uint64_t version = UINT64_MAX;
        std::vector<ClassIndex*> indexes;
    };
    std::unordered_map<const ComponentClass*, Memberships> m_Memberships;
    mutable uint64_t m_IndexVersion = 0;
    mutable uint64_t m_ClassChanges = 0;
    std::unordered_map<const std::type_info*, Ref<Component>> m_Lookups;
    const std::vector<ClassIndex*>& IndexesOf(const Component* c);
    HookList m_All{{}, {}, kNoHole, &Component::m_AllSlot};  // every component
    // The components that override Update and LateUpdate.
    HookList m_Updates{{}, {}, kNoHole, &Component::m_UpdateSlot, &Component::Update};
    HookList m_LateUpdates{{}, {}, kNoHole, &Component::m_LateUpdateSlot, &Component::LateUpdate};
    // Awake components waiting for their Start; those hidden or disabled leave and come back when shown.
    std::vector<Component*> m_PendingStarts;
    std::vector<Component*> m_StartBatch;  // the starts of the running pass
    bool m_StartsUnsorted = false;
    uint64_t m_NextSerial = 0;
    uint64_t m_NextStartOrder = 0;
    std::vector<Ref<Node>> m_DestroyNodes;
    std::vector<Ref<Component>> m_DestroyComponents;
    struct Delayed {
        Ref<Node> node;
        double due;
    };
    std::vector<Delayed> m_Delayed;
    std::vector<std::unique_ptr<Node>> m_DeadNodes;
    // A destroyed node stays in its parent's children (or the roots), destroyed, until the flush ends:
    // then every list that lost some drops them all at once, rather than being searched and shifted for
    // each (a frame that ends hundreds of shots among thousands).
    std::vector<Node*> m_ParentsLosingChildren;
    bool m_RootsLosingNodes = false;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    bool m_TearingDownAll = false;
    // Working lists kept between calls so that building and ending trees every frame allocates nothing:
    // taken by the call that uses them and given back when it ends (a nested call makes its own).
    std::vector<Component*> m_WakeOrder;
    std::vector<Ref<Component>> m_WakeRefs;
    std::vector<Component*> m_DestroyScratchComponents;
    std::vector<Node*> m_DestroyScratchNodes;
    std::vector<Node*> m_DestroyScratchStack;
    std::vector<Ref<Component>> m_FlushComponents;
    std::vector<Ref<Node>> m_FlushNodes;
    // The stacks of TearDown's snapshots: each call uses what lies above where it began.
    std::vector<Component*> m_TearDownComponents;
    std::vector<Node*> m_TearDownChildren;
    size_t m_ComponentCount = 0;
    uint64_t m_ComponentsVersion = 0;
    uint64_t m_TransformEpoch = 0;
    size_t m_NodeCount = 0;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : Index<T>()) {
        if (c != nullptr && !c->IsDestroyed() && (includeInactive || c->node()->activeInHierarchy())) {
            out.push_back(ComponentCast<T>(c));
        }
    }
    return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : Index<T>()) {
        if (c != nullptr && !c->IsDestroyed() && (includeInactive || c->node()->activeInHierarchy())) {
            return ComponentCast<T>(c);
        }
    }
    return nullptr;
}

}  // namespace platform
