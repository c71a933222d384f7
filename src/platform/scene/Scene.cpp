#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SequenceScheduler.h"
#include "platform/scene/World.h"

namespace platform {

Scene::Scene(World& world, std::string name) : m_World(&world), m_Name(std::move(name)) {}

Scene::~Scene() {
    // Done in the body, while the lists and indexes that the hooks and Unregister use still exist.
    DestroyAll();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* n = node.get();
    ++m_NodeCount;
    if (parent != nullptr) {
        n->m_Parent = parent;
        n->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
        parent->m_Children.push_back(std::move(node));
        // m_ChildView holds raw pointers in the same order as m_Children, so the two must grow
        // together.
        parent->m_ChildView.push_back(n);
    } else {
        AttachRoot(std::move(node));
    }
    return n;
}

Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Node* root : m_RootView) {
        if (root->name() == first && !root->IsDestroyed()) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::AttachRoot(std::unique_ptr<Node> node) {
    m_RootView.push_back(node.get());
    m_Roots.push_back(std::move(node));
}

void Scene::DetachRoot(Node* node, std::unique_ptr<Node>& out) {
    // From the back: the scene's teardown takes the last root first.
    auto it = std::find(m_RootView.rbegin(), m_RootView.rend(), node);
    if (it != m_RootView.rend()) {
        // Turns the reverse iterator into a forward index: with three roots and a match on the
        // last, rend - it is 3 and the index is 2.
        const auto index = static_cast<std::ptrdiff_t>(m_RootView.rend() - it - 1);
        out = std::move(m_Roots[static_cast<size_t>(index)]);
        m_Roots.erase(m_Roots.begin() + index);
        m_RootView.erase(m_RootView.begin() + index);
    }
}

void Scene::SetRootIndex(Node* node, size_t index) {
    std::unique_ptr<Node> self;
    DetachRoot(node, self);
    // The index counts positions without the node itself: moving A to 2 in A, B, C first leaves B,
    // C, then gives B, C, A. The node must already be a root, and too large an index means the
    // end.
    index = std::min(index, m_Roots.size());
    m_Roots.insert(m_Roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    RebuildRootView();
}

void Scene::RebuildRootView() {
    m_RootView.clear();
    for (const auto& r : m_Roots) {
        m_RootView.push_back(r.get());
    }
}

const ComponentClass& Scene::ClassOf(const std::type_info& type) {
    // The ComponentClass stays at its address as the map grows, so components can keep a pointer
    // to it in m_Class.
    auto& slot = m_Classes[&type];
    if (!slot) {
        slot = std::make_unique<ComponentClass>(type);
    }
    return *slot;
}

const std::vector<Component*>& Scene::Index(const std::type_info& type,
                                            bool (*test)(const Component*)) const {
    auto [it, added] =
        m_ByClass.try_emplace(&type, ClassIndex{&type, test, {}, {}, kNoHole, ++m_ClassChanges});
    if (added) {
        ++m_IndexVersion;
        for (const HookList::Entry& entry : m_All.entries) {
            if (Component* c = entry.item; c != nullptr && c->m_Class->Is(type, c, test)) {
                it->second.Add(c);
            }
        }
    }
    return it->second.components;
}

const std::vector<Scene::ClassIndex*>& Scene::IndexesOf(const Component* c) {
    Memberships& m = m_Memberships[c->m_Class];
    if (m.version != m_IndexVersion) {
        m.indexes.clear();
        for (auto& [type, index] : m_ByClass) {
            if (c->m_Class->Is(*index.type, c, index.test)) {
                m.indexes.push_back(&index);
            }
        }
        m.version = m_IndexVersion;
    }
    return m.indexes;
}

void Scene::ClassIndex::Add(Component* c) {
    components.push_back(c);
    serials.push_back(c->m_Serial);
}

void Scene::ClassIndex::Remove(const Component* c) {
    const auto it = std::lower_bound(serials.begin(), serials.end(), c->m_Serial);
    if (it != serials.end() && *it == c->m_Serial) {
        const auto at = static_cast<size_t>(it - serials.begin());
        components[at] = nullptr;
        firstHole = std::min(firstHole, at);
        ++holes;
    }
}

// Lists are compacted once a quarter of them are holes, not every frame that made one: ended shots sit near
// the front, so a compaction moves the whole list, and it costs so a share of the removals, not of the
// components at each frame.
void Scene::ClassIndex::Compact() {
    if (firstHole == kNoHole || holes * 4 < components.size()) {
        return;
    }
    size_t kept = firstHole;
    for (size_t i = firstHole; i < components.size(); ++i) {
        if (components[i] != nullptr) {
            components[kept] = components[i];
            serials[kept] = serials[i];
            ++kept;
        }
    }
    components.resize(kept);
    serials.resize(kept);
    firstHole = kNoHole;
    holes = 0;
}

void Scene::Register(Component* c) {
    c->m_Class = &ClassOf(typeid(*c));
    ++m_ComponentsVersion;
    c->m_Serial = ++m_NextSerial;
    m_All.Add(c);
    for (ClassIndex* index : IndexesOf(c)) {
        index->Add(c);
        index->version = ++m_ClassChanges;
    }
    if ((c->m_Hooks & Component::kUpdateHook) != 0) {
        m_Updates.Add(c);
    }
    if ((c->m_Hooks & Component::kLateUpdateHook) != 0) {
        m_LateUpdates.Add(c);
    }
    c->RefreshRunnable();
    ++m_ComponentCount;
}

// The function that `(c->*hook)()` would call: the component's own override, read from its virtual table
// once (GCC's bound member function conversion; elsewhere a function that makes the virtual call). The
// class of an object never changes, so it stays right for the component's whole life.
Scene::HookFn Scene::HookList::OverrideOf(Component* c, void (Component::*hook)()) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    return reinterpret_cast<HookFn>(c->*hook);
#pragma GCC diagnostic pop
#else
    (void)c;
    return hook == &Component::Update ? &Scene::CallUpdate : &Scene::CallLateUpdate;
#endif
}

void Scene::CallUpdate(Component* c) {
    c->Update();
}

void Scene::CallLateUpdate(Component* c) {
    c->LateUpdate();
}

void Scene::HookList::Add(Component* c) {
    c->*slot = static_cast<uint32_t>(entries.size());
    const HookFn call = hook != nullptr ? OverrideOf(c, hook) : nullptr;
    entries.push_back({c, c->m_Runnable ? call : nullptr});
    if (hook != nullptr) {
        calls.push_back(call);
    }
}

void Scene::HookList::Remove(Component* c) {
    const size_t at = c->*slot;
    if (at < entries.size() && entries[at].item == c) {
        entries[at] = {};
        firstHole = std::min(firstHole, at);
        ++holes;
    }
}

void Scene::HookList::Mark(const Component* c, bool runnable) {
    const size_t at = c->*slot;
    if (at < entries.size() && entries[at].item == c) {
        entries[at].call = runnable ? calls[at] : nullptr;
    }
}

void Scene::HookList::Compact() {
    if (firstHole == kNoHole || holes * 4 < entries.size()) {
        return;
    }
    size_t kept = firstHole;
    for (size_t i = firstHole; i < entries.size(); ++i) {
        if (entries[i].item != nullptr) {
            entries[kept] = entries[i];
            if (!calls.empty()) {
                calls[kept] = calls[i];
            }
            entries[kept].item->*slot = static_cast<uint32_t>(kept);
            ++kept;
        }
    }
    entries.resize(kept);
    if (!calls.empty()) {
        calls.resize(kept);
    }
    firstHole = kNoHole;
    holes = 0;
}

void Scene::HookList::Clear() {
    entries.clear();
    calls.clear();
    firstHole = kNoHole;
    holes = 0;
}

void Scene::MarkRunnable(const Component* c) {
    m_Updates.Mark(c, c->m_Runnable);
    m_LateUpdates.Mark(c, c->m_Runnable);
}

void Scene::Unregister(Component* c) {
    --m_ComponentCount;
    ++m_ComponentsVersion;
    if (m_TearingDownAll) {
        return;  // the whole index goes at once afterwards
    }
    for (ClassIndex* index : IndexesOf(c)) {
        index->Remove(c);
        index->version = ++m_ClassChanges;
    }
    m_All.Remove(c);
    c->m_Runnable = false;
    m_Updates.Remove(c);
    m_LateUpdates.Remove(c);
    if (c->m_StartQueued) {
        c->m_StartQueued = false;
        std::replace(m_PendingStarts.begin(), m_PendingStarts.end(), c, static_cast<Component*>(nullptr));
        std::replace(m_StartBatch.begin(), m_StartBatch.end(), c, static_cast<Component*>(nullptr));
    }
}

void Scene::QueueStart(Component* c) {
    if (!c->m_Awoken || c->m_Started || c->m_StartQueued || c->IsDestroyed() ||
        (c->m_Hooks & Component::kAllHooks) == 0) {
        return;
    }
    // The order number is given once and survives requeueing. If a component with order 3 comes
    // back while the last pending one has 7, the list needs sorting; a null at the back tells
    // nothing about the order, so it also asks for a sort.
    if (c->m_StartOrder == 0) {
        c->m_StartOrder = ++m_NextStartOrder;
    } else if (!m_PendingStarts.empty() && (m_PendingStarts.back() == nullptr ||
                                            m_PendingStarts.back()->m_StartOrder > c->m_StartOrder)) {
        m_StartsUnsorted = true;  // back from hiding: it keeps its place among the starts
    }
    c->m_StartQueued = true;
    m_PendingStarts.push_back(c);
}

void Scene::Wake(Component* c) {
    if (c->m_Awoken || c->IsDestroyed()) {
        return;
    }
    c->m_Awoken = true;
    // Queued before Awake runs, so that whatever Awake itself wakes gets a later start order.
    QueueStart(c);
    c->Awake();
    // Awake may have destroyed, disabled or hidden the component, or already led to its OnEnable,
    // so everything is checked afresh.
    if (!c->IsDestroyed() && c->m_Enabled && c->m_Node->activeInHierarchy() && !c->m_EnabledCalled) {
        c->m_EnabledCalled = true;
        c->OnEnable();
    }
}

void Scene::CollectAwake(Node* node, std::vector<Component*>& out) {
    for (const auto& c : node->m_Components) {
        if (!c->m_Awoken) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : node->m_Children) {
        if (!child->IsDestroyed()) {
            CollectAwake(child.get(), out);
        }
    }
}

void Scene::WakeTree(Node* root) {
    WakeRoots(&root, 1);
}

void Scene::WakeTrees(const std::vector<Node*>& roots) {
    WakeRoots(roots.data(), roots.size());
}

void Scene::WakeRoots(Node* const* roots, size_t count) {
    // The lists of the last wake are taken and given back, so that a tree built every frame (a shot, its
    // hit effect) allocates none; an Awake that builds another tree gets fresh ones.
    std::vector<Component*> order = std::move(m_WakeOrder);
    std::vector<Ref<Component>> refs = std::move(m_WakeRefs);
    order.clear();
    refs.clear();
    for (size_t i = 0; i < count; ++i) {
        CollectAwake(roots[i], order);
    }
    refs.assign(order.begin(), order.end());
    for (const auto& ref : refs) {
        if (Component* c = ref.get(); c != nullptr && !c->m_Awoken) {
            c->m_Awoken = true;
            QueueStart(c);
            c->Awake();
        }
    }
    for (const auto& ref : refs) {
        Component* c = ref.get();
        if (c != nullptr && c->m_Enabled && c->m_Node->activeInHierarchy() && !c->m_EnabledCalled) {
            c->m_EnabledCalled = true;
            c->OnEnable();
        }
    }
    refs.clear();  // no handle kept alive past the wake
    m_WakeOrder = std::move(order);
    m_WakeRefs = std::move(refs);
}

void Scene::RunStarts() {
    if (m_PendingStarts.empty()) {
        return;
    }
    if (m_StartsUnsorted) {
        std::stable_sort(m_PendingStarts.begin(), m_PendingStarts.end(), [](Component* a, Component* b) {
            // Nulls count as 0 and sort to the front, where the loop below skips them.
            return (a != nullptr ? a->m_StartOrder : 0) < (b != nullptr ? b->m_StartOrder : 0);
        });
        m_StartsUnsorted = false;
    }
    // Starts may create components: those join the next pass. A component hidden, disabled or going
    // away leaves the list; showing or enabling it queues it again.
    m_StartBatch.swap(m_PendingStarts);
    // Each entry is read only when its turn comes, since a Start that destroys a later component
    // nulls that entry through Unregister.
    for (size_t i = 0; i < m_StartBatch.size(); ++i) {
        Component* c = m_StartBatch[i];
        if (c == nullptr || c->IsDestroyed()) {
            continue;
        }
        // Clear the entry so that a destroy during Start cannot be confused with a later one.
        m_StartBatch[i] = nullptr;
        c->m_StartQueued = false;
        if (c->m_PendingDestroy || !c->isActiveAndEnabled()) {
            continue;
        }
        c->m_Started = true;
        c->RefreshRunnable();
        // Components that override only an update hook pass through the queue too: they are marked
        // started without a Start call.
        if ((c->m_Hooks & Component::kStartHook) != 0) {
            c->Start();
        }
    }
    m_StartBatch.clear();
}

void Scene::RunUpdates() {
    RunUpdatePass(false);
}

void Scene::RunLateUpdates() {
    RunUpdatePass(true);
}

static_assert(sizeof(Component) > 64, "the update pass prefetches the line after a component's first");

void Scene::RunUpdatePass(bool late) {
    // Components created during the pass wait for their Start; those removed or not runnable have no call.
    HookList& list = late ? m_LateUpdates : m_Updates;
    const size_t count = list.entries.size();
    // The hook reads the component's own fields, which start past Component's (over 64 bytes in): ask for
    // that line of the component some entries on while this one runs, far enough ahead for a line from
    // the last level of cache. An address taken as an integer, as the entry may be empty (a prefetch of
    // any address is harmless).
    constexpr size_t kAhead = 32;
    constexpr uintptr_t kFieldsLine = 64;
    // Read the list again each turn: a hook may add components, and the list with them.
    auto run = [&list](size_t i) {
        const HookList::Entry& entry = list.entries[i];
        if (const HookFn call = entry.call) {
            call(entry.item);
        }
    };
    const size_t prefetched = count > kAhead ? count - kAhead : 0;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < prefetched; ++i) {
        __builtin_prefetch(reinterpret_cast<const void*>(
            reinterpret_cast<uintptr_t>(list.entries[i + kAhead].item) + kFieldsLine));
        run(i);
    }
    for (; i < count; ++i) {
        run(i);
    }
}

void Scene::QueueDestroy(Node* node) {
    if (node->m_PendingDestroy || node->IsDestroyed()) {
        return;
    }
    // Flags the whole subtree, so a later request for a node or component inside it returns early.
    MarkPending(node);
    m_DestroyNodes.emplace_back(node);
}

void Scene::MarkPending(Node* node) {
    // Nothing of a tree that is going away updates or starts in its last frame.
    node->m_PendingDestroy = true;
    for (const auto& c : node->m_Components) {
        c->m_PendingDestroy = true;
        c->SetRunnable(false);
    }
    for (const auto& child : node->m_Children) {
        if (!child->IsDestroyed()) {
            MarkPending(child.get());
        }
    }
}

void Scene::QueueDestroy(Node* node, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        QueueDestroy(node);
        return;
    }
    // Not marked as pending yet: the node goes on running until FlushDestroys finds it due. A
    // delay of 2 asked for at time 10 is due at 12.
    m_Delayed.push_back({Ref<Node>(node), m_World->time().now() + delaySeconds});
}

void Scene::QueueDestroy(Component* component) {
    if (component->m_PendingDestroy || component->IsDestroyed()) {
        return;
    }
    component->m_PendingDestroy = true;
    component->SetRunnable(false);
    m_DestroyComponents.emplace_back(component);
}

// Runs the closing hooks at most once, setting m_TornDown first so that a hook leading back here
// returns at once. OnDisable is called only if OnEnable was, and OnDestroy only after an Awake.
// Freeing the component is left to the callers.
void Scene::TearDownComponent(Component* c) {
    if (c->m_TornDown) {
        return;
    }
    c->m_TornDown = true;
    if (c->IsDestroyed()) {
        return;
    }
    c->m_PendingDestroy = true;
    c->SetRunnable(false);
    if (c->m_EnabledCalled) {
        c->m_EnabledCalled = false;
        c->OnDisable();
    }
    c->StopAllSequences();
    if (c->m_Awoken) {
        c->OnDestroy();
    }
    // A sequence started by OnDestroy would not survive its owner either.
    c->StopAllSequences();
    // Tasks still listed must not keep pointing at a component that is about to be freed.
    for (SequenceTask* task : c->m_Sequences) {
        task->owner = nullptr;
    }
    c->m_Sequences.clear();
}

void Scene::TearDown(Node* node) {
    node->m_PendingDestroy = true;
    // Hooks may end components, add them or move children: walk what is left to do until nothing is,
    // rather than indices that shift under the hooks. The snapshots sit on stacks kept by the scene (each
    // call uses the part above where it began), so tearing down allocates nothing once they have grown.
    const size_t pendingBase = m_TearDownComponents.size();
    for (;;) {
        for (const auto& c : node->m_Components) {
            if (!c->m_TornDown) {
                m_TearDownComponents.push_back(c.get());
            }
        }
        if (m_TearDownComponents.size() == pendingBase) {
            break;
        }
        for (size_t i = pendingBase; i < m_TearDownComponents.size(); ++i) {
            TearDownComponent(m_TearDownComponents[i]);
        }
        m_TearDownComponents.resize(pendingBase);
    }
    const size_t childBase = m_TearDownChildren.size();
    m_TearDownChildren.insert(m_TearDownChildren.end(), node->m_ChildView.begin(), node->m_ChildView.end());
    const size_t childEnd = m_TearDownChildren.size();
    for (size_t i = childBase; i < childEnd; ++i) {
        Node* child = m_TearDownChildren[i];
        if (child->m_Parent == node && !child->IsDestroyed()) {
            TearDown(child);
        }
    }
    m_TearDownChildren.resize(childBase);
}

namespace {
// The components and nodes of a tree, less those destroyed already (still listed until the flush ends).
void InvalidateTree(Node* node, std::vector<Component*>& components) {
    for (const auto& c : node->components()) {
        components.push_back(c.get());
    }
    for (Node* child : node->children()) {
        if (!child->IsDestroyed()) {
            InvalidateTree(child, components);
        }
    }
}
}  // namespace

void Scene::DestroyNodeNow(Node* node) {
    if (node->IsDestroyed()) {
        return;
    }
    TearDown(node);
    // Every hook of the subtree has run: now every Ref to it reads empty and the memory goes.
    // Reused lists (taken, so that a hook that ends another tree at once gets its own).
    std::vector<Component*> components = std::move(m_DestroyScratchComponents);
    std::vector<Node*> nodes = std::move(m_DestroyScratchNodes);
    std::vector<Node*> stack = std::move(m_DestroyScratchStack);
    components.clear();
    nodes.clear();
    stack.clear();
    InvalidateTree(node, components);
    for (Component* c : components) {
        Unregister(c);
    }
    std::unique_ptr<Node> owned;
    if (m_TearingDownAll) {
        // The whole scene goes, last root first: taken out at once, from the back.
        if (node->m_Parent != nullptr) {
            node->m_Parent->RemoveChild(node, owned);
        } else {
            DetachRoot(node, owned);
        }
    } else if (Node* parent = node->m_Parent) {
        if (!parent->m_LosingChildren) {
            parent->m_LosingChildren = true;
            m_ParentsLosingChildren.push_back(parent);
        }
    } else {
        m_RootsLosingNodes = true;
    }
    stack.push_back(node);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        for (Node* child : n->children()) {
            if (!child->IsDestroyed()) {
                stack.push_back(child);
            }
        }
    }
    for (Component* c : components) {
        c->Invalidate();
    }
    for (Node* n : nodes) {
        n->Invalidate();
    }
    m_NodeCount -= nodes.size();
    if (owned) {
        m_DeadNodes.push_back(std::move(owned));
    }
    m_DestroyScratchComponents = std::move(components);
    m_DestroyScratchNodes = std::move(nodes);
    m_DestroyScratchStack = std::move(stack);
}

void Scene::DropDestroyed(std::vector<std::unique_ptr<Node>>& owned, std::vector<Node*>& view) {
    size_t kept = 0;
    for (size_t i = 0; i < owned.size(); ++i) {
        if (owned[i]->IsDestroyed()) {
            m_DeadNodes.push_back(std::move(owned[i]));
            continue;
        }
        if (kept != i) {
            owned[kept] = std::move(owned[i]);
            view[kept] = view[i];
        }
        ++kept;
    }
    owned.resize(kept);
    view.resize(kept);
}

void Scene::DropDestroyedNodes() {
    // A parent destroyed itself meanwhile keeps its destroyed children: they go with it. Its memory stays
    // until m_DeadNodes is cleared, after this.
    for (Node* parent : m_ParentsLosingChildren) {
        parent->m_LosingChildren = false;
        if (!parent->IsDestroyed()) {
            DropDestroyed(parent->m_Children, parent->m_ChildView);
        }
    }
    m_ParentsLosingChildren.clear();
    if (m_RootsLosingNodes) {
        m_RootsLosingNodes = false;
        DropDestroyed(m_Roots, m_RootView);
    }
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) {
        return;
    }
    TearDownComponent(c);
    Unregister(c);
    Node* node = c->m_Node;
    // Looked up after the hooks have run, since they may change the component list and make an
    // earlier iterator invalid.
    auto it = std::find_if(node->m_Components.begin(), node->m_Components.end(),
                           [c](const auto& p) { return p.get() == c; });
    c->Invalidate();
    if (it != node->m_Components.end()) {
        // Freed at the end of the frame, so a caller further up the stack never holds a dangling pointer.
        m_DeadComponents.push_back(std::move(*it));
        node->m_Components.erase(it);
    }
}

void Scene::FlushDestroys() {
    const double now = m_World->time().now();
    for (auto& d : m_Delayed) {
        if (d.node && d.due <= now + 1e-6) {
            QueueDestroy(d.node.get());
            d.node = nullptr;
        }
    }
    std::erase_if(m_Delayed, [](const Delayed& d) { return !d.node; });

    // Hooks run while tearing down may queue further destroys: carry them out in the same pass.
    while (!m_DestroyComponents.empty() || !m_DestroyNodes.empty()) {
        // Each queue is swapped with an emptied list of the scene's, so neither is allocated afresh each
        // frame; what hooks queue meanwhile goes to the other one.
        std::vector<Ref<Component>> components = std::move(m_FlushComponents);
        components.clear();
        components.swap(m_DestroyComponents);
        for (const auto& ref : components) {
            if (Component* c = ref.get()) {
                DestroyComponentNow(c);
            }
        }
        components.clear();
        m_FlushComponents = std::move(components);
        std::vector<Ref<Node>> nodes = std::move(m_FlushNodes);
        nodes.clear();
        nodes.swap(m_DestroyNodes);
        for (const auto& ref : nodes) {
            if (Node* n = ref.get()) {
                DestroyNodeNow(n);
            }
        }
        nodes.clear();
        m_FlushNodes = std::move(nodes);
    }
    DropDestroyedNodes();
    m_DeadComponents.clear();
    m_DeadNodes.clear();
    for (auto& [type, index] : m_ByClass) {
        index.Compact();
    }
    m_All.Compact();
    m_Updates.Compact();
    m_LateUpdates.Compact();
}

void Scene::DestroyAll() {
    m_TearingDownAll = true;
    while (!m_Roots.empty()) {
        DestroyNodeNow(m_Roots.back().get());
    }
    m_TearingDownAll = false;
    DropDestroyedNodes();
    m_ByClass.clear();
    m_Memberships.clear();
    ++m_IndexVersion;
    m_All.Clear();
    m_DestroyNodes.clear();
    m_DestroyComponents.clear();
    m_Delayed.clear();
    m_DeadComponents.clear();
    m_DeadNodes.clear();
    m_Updates.Clear();
    m_LateUpdates.Clear();
    m_PendingStarts.clear();
}

}  // namespace platform
