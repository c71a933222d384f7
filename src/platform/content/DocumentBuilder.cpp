/*
 * Turns JSON documents into nodes and components of a Scene, then connects the references between
 * them. BuildTree and BuildScene register a document and descend through BuildNode, which creates
 * a node or hands over to BuildInstance for a nested prefab. ApplyNode then sets properties and
 * components and goes back to BuildNode for the children. One shared reader fills the fields and
 * queues references along with the index of their document. Finish works through that queue once
 * everything is built, and then wakes the trees.
 */
#include "platform/content/DocumentBuilder.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldLocator.h"
#include "platform/content/JsonText.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeName.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace platform {

using nlohmann::json;

namespace {

// The properties of a node itself, read like any record so that typos and wrong kinds are reported
// the same way as component fields.
struct NodeFields {
    // Optional so that ApplyNode can tell a property that was given from one that was not: an
    // instance that gives only a position keeps its prefab's scale and layer.
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::optional<std::string> layer;

    void Fields(FieldVisitor& f) {
        f("name", name);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
        f("layer", layer);
    }
};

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

}  // namespace

// The reader is given the address of m_Refs as its queue: references met while reading wait there
// for Finish.
DocumentBuilder::DocumentBuilder(Scene& scene, Resources& resources)
    : m_Scene(scene), m_Resources(resources), m_Reader({&resources.errors(), &resources, &m_Refs, 0}, "") {}

Node* DocumentBuilder::BuildTree(const json& document, Node* parent, const std::string& file,
                                 const Prefab* prefab) {
    const ContentErrors::FileScope scope(m_Resources.errors(), file);
    if (prefab != nullptr) {
        // Stays on the stack while its tree is built, so that BuildInstance refuses an instance of
        // this prefab anywhere inside it.
        m_Instancing.push_back(prefab);
    }
    const std::size_t index = m_Documents.size();
    m_Documents.push_back({file});
    Node* root = BuildNode(document, parent, index, "");
    // Looked up by index again, not through a reference taken earlier: nested instances push onto
    // m_Documents during BuildNode, which may move its elements.
    m_Documents[index].root = root;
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
    ApplyNode(node, built, document, where, false);
    return built;
}

Node* DocumentBuilder::BuildInstance(const json& node, Node* parent, std::size_t document,
                                     const std::string& parentWhere) {
    ContentErrors& errors = m_Resources.errors();
    // The const operator[] needs the key to exist; BuildNode has checked that before calling.
    const json& instance = node["instance"];
    const auto name = node.find("name");
    // The name of the prefab's root is not known yet, so an instance without a name of its own
    // appears as "?" in these messages. Once the root is built, its name is used instead.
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
    // If A holds B and B holds A, building A has put A and B on the stack, and the inner A is
    // found there. Two instances of one prefab side by side are fine, as the first is popped
    // before the second begins.
    if (std::find(m_Instancing.begin(), m_Instancing.end(), prefab) != m_Instancing.end()) {
        errors.Add(fieldWhere, "\"@" + prefab->path() + "\" would contain itself");
        return nullptr;
    }
    // The instance is its own document: its references resolve inside it. The overrides below belong
    // to the outer document, and resolve there.
    m_Instancing.push_back(prefab);
    Node* root = nullptr;
    {
        // Covers only the inner build: problems in the prefab's document name the prefab's file,
        // while those in the overrides below name the outer file again.
        const ContentErrors::FileScope scope(errors, prefab->file());
        const std::size_t inner = m_Documents.size();
        m_Documents.push_back({prefab->file()});
        root = BuildNode(prefab->document(), parent, inner, "");
        m_Documents[inner].root = root;
    }
    m_Instancing.pop_back();
    if (root != nullptr) {
        const std::string where = ChildWhere(
            parentWhere, name != node.end() && name->is_string() ? name->get<std::string>() : root->name());
        ApplyNode(node, root, document, where, true);
    }
    return root;
}

// Serves both new nodes and the roots of instances. Children are added in either case, so those
// listed on an instance join the ones its prefab has and override none of them.
void DocumentBuilder::ApplyNode(const json& node, Node* target, std::size_t document,
                                const std::string& where, bool isInstance) {
    ContentErrors& errors = m_Resources.errors();
    NodeFields fields;
    // The whole build shares this reader, and the components and children below point it
    // elsewhere, so it must be aimed at this node right before Read. The document index decides
    // where the node's references are looked up later.
    m_Reader.Retarget(where, document);
    m_Reader.Read(node, fields, {"components", "children", "instance"});
    if (fields.name) {
        target->SetName(*fields.name);
    }
    if (fields.position) {
        target->SetLocalPosition(*fields.position);
    }
    if (fields.rotation) {
        target->SetLocalRotation(*fields.rotation);
    }
    if (fields.scale) {
        target->SetLocalScale(*fields.scale);
    }
    if (fields.layer) {
        // A negative result means the name is unknown; the node then keeps the layer it has.
        if (const int layer = LayerMask::NameToLayer(*fields.layer); layer >= 0) {
            target->SetLayer(layer);
        } else {
            errors.Add(where + ".layer", "unknown layer " + QuoteText(*fields.layer));
        }
    }
    // Components are unawoken while the tree is built, so switching them off now calls nothing.
    if (fields.active) {
        target->SetActive(*fields.active);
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
        if (isInstance) {
            // Counts the earlier entries of the same class to find which component this one
            // overrides. With the entries Image, Text, Image, the third gets 1.
            std::size_t sameClassBefore = 0;
            for (std::size_t j = 0; j < i; ++j) {
                const json& earlier = list[j];
                if (earlier.is_object() && earlier.value("type", std::string()) == className) {
                    ++sameClassBefore;
                }
            }
            // The count drops only on a component of the class: starting from 1, the first Image
            // is passed over and brings it to 0, and the second is taken. The loop ends at the
            // number of components there were before this list, so a component added by one entry
            // is not overridden by a later one.
            for (std::size_t c = 0; c < existing; ++c) {
                Component* candidate = target->components()[c].get();
                if (RegisteredName(*candidate) == className && sameClassBefore-- == 0) {
                    component = candidate;
                    break;
                }
            }
        }
        if (component == nullptr) {
            std::unique_ptr<Component> created = ClassRegistry::Get().CreateComponent(className);
            if (!created) {
                errors.Add(entryWhere + ".type", "unknown component class " + QuoteText(className));
                continue;
            }
            component = target->AddComponentUnawoken(std::move(created));
        }
        // Handled here, which is why Read is given this key along with the type. When it is left
        // out the component keeps its state, which on an instance is what the prefab set.
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                errors.Add(where + ":" + ShortText(className) + ".enabled",
                           "expected true or false, got " + DescribeJson(*enabled));
            }
        }
        m_Reader.Retarget(where + ":" + ShortText(className), document);
        m_Reader.Read(entry, *component, {"type", "enabled"});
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
    // Sets the field to null instead of skipping it, so that a value already there does not
    // remain.
    if (ref.path == nullptr) {
        field.set(field.ref, nullptr);
        return;
    }
    const Document& document = m_Documents[ref.document];
    const auto report = [&](const std::string& what) {
        // The scopes of the build have ended by now, so the document's file is put back in scope
        // for this line.
        const ContentErrors::FileScope scope(m_Resources.errors(), document.file);
        m_Resources.errors().Add(ref.where, what);
    };
    const std::string_view path = *ref.path;
    // Splits at the last colon: Body:Image gives the node path Body and the class Image. In :Image
    // the node path is empty, which in a prefab means the root. Without a colon, substr(0, npos)
    // keeps the whole text as the node path and the class stays empty.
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
    // With no class named, the field's type decides: a node field takes the node, any other the
    // first component it accepts.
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
        report("missing reference " + quoted + ": the node has no " + TypeName(*field.target));
        return;
    }
    for (const auto& c : node->components()) {
        // A named class must match the registered name exactly. The search ends at the first
        // match, even when the field refuses it and the mismatch is reported.
        if (RegisteredName(*c) == className) {
            if (!field.set(field.ref, c.get())) {
                report(quoted + " is a " + std::string(className) + ", expected a " +
                       TypeName(*field.target));
            }
            return;
        }
    }
    report("missing reference " + quoted + ": the node has no " + ShortText(className));
}

void DocumentBuilder::Finish(bool wake) {
    // Runs front to back, so when two entries aim at the same field, the later one that resolves
    // stands.
    for (const PendingRef& ref : m_Refs) {
        Resolve(ref);
    }
    m_Refs.clear();
    // Comes after the references are resolved, so that their problems are logged too.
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
