#include "platform/content/DocumentBuilder.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/content/BuildPlan.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldLocator.h"
#include "platform/content/JsonText.h"
#include "platform/content/NodeFields.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabPlans.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeName.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace platform {

using nlohmann::json;

namespace {

// Names in messages are cut like any quoted value: a node may be named with a megabyte of text.
std::string ChildWhere(const std::string& parentWhere, std::string_view name) {
    return parentWhere.empty() ? ShortText(name) : parentWhere + "/" + ShortText(name);
}

// A deep node's path, cut from the front so that the line still ends with the names that matter.
std::string CutFromFront(const std::string& where) {
    if (where.size() <= kMaxQuoted) {
        return where;
    }
    // Leaves room for the three dots, then steps over UTF-8 continuation bytes (10xxxxxx) so that
    // the kept text does not start inside a character. Skipping only shortens it, so the result
    // still fits kMaxQuoted bytes.
    std::size_t from = where.size() - (kMaxQuoted - 3);
    while (from < where.size() && (static_cast<unsigned char>(where[from]) & 0xC0) == 0x80) {
        ++from;
    }
    return "..." + where.substr(from);
}

std::string_view RegisteredName(const Component& c) {
    // typeid on the reference gives the object's own class, so a component of a derived class does
    // not match the name of its base.
    return ClassRegistry::Get().NameOf(typeid(c));
}

// A component as the reader sees it, so that its references are found again the same way.
FieldOwner OwnerOf(Component& component) {
    return {&component, [](void* owner, FieldVisitor& f) { static_cast<Component*>(owner)->Fields(f); }};
}

}  // namespace

// The reader is given the address of m_Refs as its queue: references met while reading wait there
// for Finish.
DocumentBuilder::DocumentBuilder(Scene& scene, Resources& resources)
    : m_Scene(scene), m_Resources(resources), m_Reader({&resources.errors(), &resources, &m_Refs, 0}, "") {}

DocumentBuilder::~DocumentBuilder() = default;

Node* DocumentBuilder::BuildPrefab(const Prefab& prefab, Node* parent) {
    const PrefabPlans& plans = PrefabPlans::Of(m_Scene.world());
    if (const BuildPlan* plan = plans.Find(prefab)) {
        return FollowPlan(prefab, *plan, parent);
    }
    if (plans.Wants(prefab) && m_Recording == nullptr) {
        m_Recording = std::make_unique<Recording>();
        m_Recording->prefab = &prefab;
        m_Recording->plan = std::make_unique<BuildPlan>();
        m_Recording->firstDocument = m_Documents.size();
        m_Recording->offered = m_Resources.errors().offered();
        m_Recording->live = true;
    }
    Node* root = BuildTree(prefab.document(), parent, prefab.file(), &prefab);
    if (m_Recording != nullptr) {
        m_Recording->live = false;
    }
    return root;
}

std::size_t DocumentBuilder::AddDocument(const std::string& file) {
    const std::size_t index = m_Documents.size();
    m_Documents.push_back({file});
    if (m_Recording != nullptr && m_Recording->live) {
        m_Recording->plan->documents.push_back({file, BuildPlan::kOutside});
    }
    return index;
}

void DocumentBuilder::SetDocumentRoot(std::size_t document, Node* root) {
    m_Documents[document].root = root;
    if (m_Recording != nullptr && m_Recording->live) {
        m_Recording->plan->documents[document - m_Recording->firstDocument].root = RecordedIndex(root);
    }
}

std::size_t DocumentBuilder::RecordedIndex(const Node* node) const {
    const std::vector<Node*>& nodes = m_Recording->nodes;
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it == nodes.end() ? BuildPlan::kOutside : static_cast<std::size_t>(it - nodes.begin());
}

Node* DocumentBuilder::FollowPlan(const Prefab& prefab, const BuildPlan& plan, Node* parent) {
    const std::size_t first = m_Documents.size();
    for (const BuildPlan::Document& document : plan.documents) {
        m_Documents.push_back({document.file});
    }
    std::vector<Node*> nodes;
    nodes.reserve(plan.nodeCount);
    bool planFits = true;
    for (const BuildPlan::Step& step : plan.steps) {
        if (const auto* make = std::get_if<BuildPlan::MakeNode>(&step)) {
            nodes.push_back(m_Scene.CreateNode(
                make->name, make->parent == BuildPlan::kOutside ? parent : nodes[make->parent]));
            nodes.back()->Reserve(make->components, make->children);
        } else if (const auto* set = std::get_if<BuildPlan::SetNode>(&step)) {
            SetProperties(*nodes[set->node], set->fields, set->layer);
        } else {
            const auto& add = std::get<BuildPlan::SetComponent>(step);
            Node* node = nodes[add.node];
            Component* component = add.factory != nullptr ? node->AddComponentUnawoken((*add.factory)())
                                                          : node->components()[add.existing].get();
            if (add.enabled) {
                component->SetEnabled(*add.enabled);
            }
            if (!add.fields.Play(OwnerOf(*component), m_Refs, first + add.document)) {
                // Its class declared other fields than when the plan was written down: the fields the
                // tape set before they parted are the document's own, and the document sets the rest.
                Log::Error(prefab.file() + ": " + add.where +
                           " declares other fields than when the prefab's plan was made; the prefab is read "
                           "from its document from now on");
                const ContentErrors::FileScope scope(m_Resources.errors(), plan.documents[add.document].file);
                m_Reader.Retarget(add.where, first + add.document);
                m_Reader.Read(*add.entry, *component, {"type", "enabled"});
                planFits = false;
            }
        }
    }
    for (std::size_t i = 0; i < plan.documents.size(); ++i) {
        m_Documents[first + i].root = nodes[plan.documents[i].root];
    }
    if (!planFits) {
        PrefabPlans::Of(m_Scene.world()).Refuse(prefab);
    }
    m_Built.push_back(nodes.front());
    return nodes.front();
}

void DocumentBuilder::KeepOrRefusePlan() {
    const Prefab& prefab = *m_Recording->prefab;
    const bool clean = m_Resources.errors().offered() == m_Recording->offered &&
                       !m_Recording->nodes.empty() && m_Recording->plan->documents.front().root == 0;
    if (clean) {
        BuildPlan& plan = *m_Recording->plan;
        plan.nodeCount = m_Recording->nodes.size();
        // What each node will hold, so that following the plan sizes its lists once.
        std::vector<BuildPlan::MakeNode*> made;
        for (BuildPlan::Step& step : plan.steps) {
            if (auto* make = std::get_if<BuildPlan::MakeNode>(&step)) {
                if (make->parent != BuildPlan::kOutside && make->parent < made.size()) {
                    ++made[make->parent]->children;
                }
                made.push_back(make);
            } else if (const auto* add = std::get_if<BuildPlan::SetComponent>(&step);
                       add != nullptr && add->factory != nullptr && add->node < made.size()) {
                ++made[add->node]->components;
            }
        }
        PrefabPlans::Of(m_Scene.world()).Keep(prefab, std::move(m_Recording->plan));
    } else {
        PrefabPlans::Of(m_Scene.world()).Refuse(prefab);
    }
    m_Recording.reset();
}

Node* DocumentBuilder::BuildTree(const json& document, Node* parent, const std::string& file,
                                 const Prefab* prefab) {
    const ContentErrors::FileScope scope(m_Resources.errors(), file);
    if (prefab != nullptr) {
        m_Instancing.push_back(prefab);
    }
    const std::size_t index = AddDocument(file);
    Node* root = BuildNode(document, parent, index, "");
    SetDocumentRoot(index, root);
    if (prefab != nullptr) {
        m_Instancing.pop_back();
    }
    if (root != nullptr) {
        m_Built.push_back(root);
    }
    return root;
}

bool DocumentBuilder::BuildScene(const json& document, const std::string& file) {
    ContentErrors& errors = m_Resources.errors();
    const ContentErrors::FileScope scope(errors, file);
    const auto roots = document.is_object() ? document.find("roots") : document.end();
    if (!document.is_object() || roots == document.end() || !roots->is_array()) {
        errors.Add("", "expected a scene {\"roots\": [node, ...]}, got " + DescribeJson(document));
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "roots") {
            errors.Add(ShortText(it.key()), "unknown field");
        }
    }
    const std::size_t index = m_Documents.size();
    m_Documents.push_back({file, nullptr, {}, true});
    for (const json& node : *roots) {
        // A root that cannot be built is left out and the others still go in, so a true result
        // means the document had the right shape, not that it had no errors.
        if (Node* root = BuildNode(node, nullptr, index, "")) {
            m_Documents[index].roots.push_back(root);
            m_Built.push_back(root);
        }
    }
    return true;
}

Node* DocumentBuilder::BuildNode(const json& node, Node* parent, std::size_t document,
                                 const std::string& parentWhere) {
    ContentErrors& errors = m_Resources.errors();
    if (m_Depth >= kMaxNodeDepth) {
        errors.Add(CutFromFront(parentWhere), "nodes nested deeper than " + std::to_string(kMaxNodeDepth) +
                                                  " levels (instances included)");
        return nullptr;
    }
    std::string name = "Node";
    if (node.is_object()) {
        if (const auto it = node.find("name"); it != node.end() && it->is_string()) {
            name = it->get<std::string>();
        }
    }
    if (!node.is_object()) {
        errors.Add(parentWhere, "expected a node {\"name\": ..., ...}, got " + DescribeJson(node));
        return nullptr;
    }
    if (node.contains("instance")) {
        return BuildInstance(node, parent, document, parentWhere);  // its root counts as this node
    }
    const DepthScope depth(m_Depth);
    const std::string where = ChildWhere(parentWhere, name);
    Node* built = m_Scene.CreateNode(name, parent);
    if (m_Recording != nullptr && m_Recording->live) {
        m_Recording->plan->steps.emplace_back(BuildPlan::MakeNode{name, RecordedIndex(parent)});
        m_Recording->nodes.push_back(built);
    }
    ApplyNode(node, built, document, where, false);
    return built;
}

Node* DocumentBuilder::BuildInstance(const json& node, Node* parent, std::size_t document,
                                     const std::string& parentWhere) {
    ContentErrors& errors = m_Resources.errors();
    const json& instance = node["instance"];
    const auto name = node.find("name");
    const std::string fieldWhere =
        ChildWhere(parentWhere, name != node.end() && name->is_string() ? name->get<std::string>() : "?") +
        ".instance";
    if (!instance.is_string() || instance.get_ref<const std::string&>().rfind('@', 0) != 0) {
        errors.Add(fieldWhere,
                   "expected a prefab path such as \"@prefabs/ui/life_icon\", got " + DescribeJson(instance));
        return nullptr;
    }
    std::string error;
    const Prefab* prefab = m_Resources.FindPrefab(instance.get_ref<const std::string&>(), error);
    if (prefab == nullptr) {
        if (!error.empty()) {  // otherwise the prefab's own file has been reported
            errors.Add(fieldWhere, error);
        }
        return nullptr;
    }
    if (std::find(m_Instancing.begin(), m_Instancing.end(), prefab) != m_Instancing.end()) {
        errors.Add(fieldWhere, "\"@" + prefab->path() + "\" would contain itself");
        return nullptr;
    }
    // The instance is its own document: its references resolve inside it. The overrides below belong
    // to the outer document, and resolve there.
    m_Instancing.push_back(prefab);
    Node* root = nullptr;
    {
        const ContentErrors::FileScope scope(errors, prefab->file());
        const std::size_t inner = AddDocument(prefab->file());
        root = BuildNode(prefab->document(), parent, inner, "");
        SetDocumentRoot(inner, root);
    }
    m_Instancing.pop_back();
    if (root != nullptr) {
        const std::string where = ChildWhere(
            parentWhere, name != node.end() && name->is_string() ? name->get<std::string>() : root->name());
        ApplyNode(node, root, document, where, true);
    }
    return root;
}

void DocumentBuilder::ApplyNode(const json& node, Node* target, std::size_t document,
                                const std::string& where, bool isInstance) {
    ContentErrors& errors = m_Resources.errors();
    NodeFields fields;
    m_Reader.Retarget(where, document);
    m_Reader.Read(node, fields, {"components", "children", "instance"});
    int layer = -1;
    if (fields.layer) {
        layer = LayerMask::NameToLayer(m_Scene.world(), *fields.layer);
        if (layer < 0) {
            errors.Add(where + ".layer", "unknown layer " + QuoteText(*fields.layer) + " (not in " +
                                             m_Resources.DisplayPath(PhysicsLayers::kFile) + ")");
        }
    }
    SetProperties(*target, fields, layer);
    if (m_Recording != nullptr && m_Recording->live) {
        m_Recording->plan->steps.emplace_back(BuildPlan::SetNode{RecordedIndex(target), fields, layer});
    }
    if (const auto components = node.find("components"); components != node.end()) {
        BuildComponents(*components, target, document, where, isInstance);
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            errors.Add(where + ".children", "expected a list of nodes, got " + DescribeJson(*children));
        } else {
            for (const json& child : *children) {
                BuildNode(child, target, document, where);
            }
        }
    }
}

void DocumentBuilder::SetProperties(Node& target, const NodeFields& fields, int layer) {
    if (fields.name) {
        target.SetName(*fields.name);
    }
    if (fields.position) {
        target.SetLocalPosition(*fields.position);
    }
    if (fields.rotation) {
        target.SetLocalRotation(*fields.rotation);
    }
    if (fields.scale) {
        target.SetLocalScale(*fields.scale);
    }
    if (layer >= 0) {
        target.SetLayer(layer);
    }
    // Components are unawoken while the tree is built, so switching them off now calls nothing.
    if (fields.active) {
        target.SetActive(*fields.active);
    }
}

void DocumentBuilder::BuildComponents(const json& list, Node* target, std::size_t document,
                                      const std::string& where, bool isInstance) {
    ContentErrors& errors = m_Resources.errors();
    if (!list.is_array()) {
        errors.Add(where + ".components", "expected a list of components, got " + DescribeJson(list));
        return;
    }
    // On an instance, the k-th entry of a class overrides the k-th component of that class the prefab
    // has; entries beyond those add components.
    const std::size_t existing = target->components().size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string entryWhere = where + ".components[" + std::to_string(i) + "]";
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            errors.Add(entryWhere,
                       "expected a component {\"type\": \"ClassName\", fields}, got " + DescribeJson(entry));
            continue;
        }
        const std::string& className = type->get_ref<const std::string&>();
        Component* component = nullptr;
        const ClassRegistry::ComponentFactory* factory = nullptr;
        std::size_t existingIndex = 0;
        if (isInstance) {
            std::size_t sameClassBefore = 0;
            for (std::size_t j = 0; j < i; ++j) {
                const json& earlier = list[j];
                if (earlier.is_object() && earlier.value("type", std::string()) == className) {
                    ++sameClassBefore;
                }
            }
            for (std::size_t c = 0; c < existing; ++c) {
                Component* candidate = target->components()[c].get();
                if (RegisteredName(*candidate) == className && sameClassBefore-- == 0) {
                    component = candidate;
                    existingIndex = c;
                    break;
                }
            }
        }
        if (component == nullptr) {
            factory = ClassRegistry::Get().ComponentFactoryOf(className);
            if (factory == nullptr) {
                errors.Add(entryWhere + ".type", "unknown component class " + QuoteText(className));
                continue;
            }
            component = target->AddComponentUnawoken((*factory)());
        }
        std::optional<bool> enabledValue;
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (enabled->is_boolean()) {
                enabledValue = enabled->get<bool>();
                component->SetEnabled(*enabledValue);
            } else {
                errors.Add(where + ":" + ShortText(className) + ".enabled",
                           "expected true or false, got " + DescribeJson(*enabled));
            }
        }
        const std::string componentWhere = where + ":" + ShortText(className);
        FieldTape* tape = nullptr;
        if (m_Recording != nullptr && m_Recording->live) {
            auto& step = std::get<BuildPlan::SetComponent>(m_Recording->plan->steps.emplace_back(
                BuildPlan::SetComponent{RecordedIndex(target),
                                        factory,
                                        existingIndex,
                                        enabledValue,
                                        document - m_Recording->firstDocument,
                                        {},
                                        &entry,
                                        componentWhere}));
            tape = &step.fields;
        }
        m_Reader.Retarget(componentWhere, document);
        m_Reader.RecordInto(tape);
        m_Reader.Read(entry, *component, {"type", "enabled"});
        m_Reader.RecordInto(nullptr);
    }
}

// In a prefab, paths start below the root, whose own name is not part of them; an empty path or
// "." is the root itself.
Node* DocumentBuilder::FindInDocument(const Document& document, std::string_view path) const {
    if (!document.isScene) {
        if (document.root == nullptr) {
            return nullptr;
        }
        return path.empty() || path == "." ? document.root : document.root->Find(path);
    }
    // In a scene the first name is a root's.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Truck/Body is split into Truck, matched against the roots, and Body, searched for under that
    // root. Without a slash the whole path is the root's name. If several roots share a name, the
    // first is used.
    for (Node* root : document.roots) {
        if (root->name() == first) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void DocumentBuilder::Resolve(const PendingRef& ref) {
    // Found afresh: an override may have resized the list the field sits in since it was queued. A
    // field that is gone (an override gave a shorter list) has nothing to resolve.
    const std::optional<RefField> found = FieldLocator::FindRef(ref.owner, ref.steps);
    if (!found) {
        return;
    }
    const RefField& field = *found;
    if (ref.path == nullptr) {
        field.set(field.ref, nullptr);
        return;
    }
    const Document& document = m_Documents[ref.document];
    const auto report = [&](const std::string& what) {
        const ContentErrors::FileScope scope(m_Resources.errors(), document.file);
        m_Resources.errors().Add(ref.where, what);
    };
    const std::string_view path = *ref.path;
    const std::size_t colon = path.rfind(':');
    const std::string_view nodePath = path.substr(0, colon);
    const std::string_view className =
        colon == std::string_view::npos ? std::string_view{} : path.substr(colon + 1);
    const std::string quoted = QuoteText(path);

    Node* node = FindInDocument(document, nodePath);
    if (node == nullptr) {
        report("missing reference " + quoted + ": no such node in the document");
        return;
    }
    if (className.empty()) {
        if (field.targetIsNode) {
            field.set(field.ref, node);
            return;
        }
        for (const auto& c : node->components()) {
            if (field.accepts(c.get())) {
                field.set(field.ref, c.get());
                return;
            }
        }
        report("missing reference " + quoted + ": the node has no " + TypeName(*field.target) +
               InstanceOf(node, ref.document));
        return;
    }
    for (const auto& c : node->components()) {
        if (RegisteredName(*c) == className) {
            if (!field.set(field.ref, c.get())) {
                report(quoted + " is a " + std::string(className) + ", expected a " +
                       TypeName(*field.target));
            }
            return;
        }
    }
    report("missing reference " + quoted + ": the node has no " + ShortText(className) +
           InstanceOf(node, ref.document));
}

std::string DocumentBuilder::InstanceOf(const Node* node, std::size_t document) const {
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        for (std::size_t i = 0; i < m_Documents.size(); ++i) {
            if (i != document && m_Documents[i].root == n && !m_Documents[i].isScene) {
                return " (it is in an instance of " + m_Documents[i].file + ")";
            }
        }
        if (n == m_Documents[document].root) {
            break;
        }
    }
    return {};
}

void DocumentBuilder::Finish(bool wake) {
    for (const PendingRef& ref : m_Refs) {
        Resolve(ref);
    }
    m_Refs.clear();
    // Before anything wakes: a behaviour's Awake may build the same prefab again.
    if (m_Recording != nullptr) {
        KeepOrRefusePlan();
    }
    m_Resources.LogNewErrors();
    const std::vector<Ref<Node>> roots(m_Built.begin(), m_Built.end());
    m_Built.clear();
    if (!wake) {
        return;
    }
    // A scene's roots wake together: every Awake first, then every OnEnable, so a manager's OnEnable
    // can reach a singleton that another root set up in its Awake.
    std::vector<Node*> live;
    for (const Ref<Node>& root : roots) {
        if (Node* n = root.get()) {
            live.push_back(n);
        }
    }
    m_Scene.WakeTrees(live);
}

}  // namespace platform
