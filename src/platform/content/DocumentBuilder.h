#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldReader.h"

namespace platform {

class Node;
class Prefab;
struct BuildPlan;
struct NodeFields;
class Resources;
class Scene;

// Builds node trees from prefab and scene documents in two passes: first every node, component and field
// of the whole tree (nested instances included), then the references, then Awake and OnEnable on the
// tree. So Awake always sees a complete, wired tree, and a reference may point anywhere in its document.
//
// A node document:
//     {"name": "Slot0", "active": true, "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//      "layer": "GridSlot", "components": [{"type": "WeaponSlot", "enabled": true, "m_X": ...}],
//      "children": [...]}
// or an instance of another prefab with overrides of the instance root:
//     {"instance": "@prefabs/ui/life_icon", "name": "Life", "components": [{"type": "Image", ...}]}
class DocumentBuilder {
public:
    // Trees nest no deeper than this, counting the nodes of nested instances: a deeper node is refused
    // with a line, so nothing that walks the tree can run out of stack.
    static constexpr std::size_t kMaxNodeDepth = 200;

    DocumentBuilder(Scene& scene, Resources& resources);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // Builds one node document under `parent` (nullptr: a scene root); nothing is woken yet. `file` names
    // the document in messages. Returns the root, or nullptr when the document is not a node.
    Node* BuildTree(const nlohmann::json& document, Node* parent, const std::string& file,
                    const Prefab* prefab = nullptr);
    // Builds an instance of `prefab` under `parent`, as BuildTree does with its document: by following
    // the prefab's plan when it has one; otherwise from the document, writing the plan down on the way
    // (the prefab keeps it at Finish when nothing was wrong).
    Node* BuildPrefab(const Prefab& prefab, Node* parent);
    // Builds a scene document {"roots": [node, ...]}; false when it is not one.
    bool BuildScene(const nlohmann::json& document, const std::string& file);
    // Resolves every reference of what was built, then wakes the trees (unless `wake` is false: the
    // content check builds without running any behaviour). Call once, after the builds.
    void Finish(bool wake = true);

private:
    struct DepthScope {
        explicit DepthScope(std::size_t& depth) : m_Depth(depth) { ++m_Depth; }
        ~DepthScope() { --m_Depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        std::size_t& m_Depth;
    };
    struct Document {
        std::string file;          // for messages
        Node* root = nullptr;      // a prefab or snippet
        std::vector<Node*> roots;  // a scene
        bool isScene = false;
    };
    // A prefab's build being written down.
    struct Recording {
        const Prefab* prefab = nullptr;
        std::unique_ptr<BuildPlan> plan;
        std::vector<Node*> nodes;       // made so far: a node's index here is its index in the plan
        std::size_t firstDocument = 0;  // the plan's first document among m_Documents
        std::size_t offered = 0;        // error lines offered before the build
        bool live = false;              // the build is running (afterwards the plan waits for Finish)
    };

    Node* BuildNode(const nlohmann::json& node, Node* parent, std::size_t document,
                    const std::string& parentWhere);
    // " (it is in an instance of <file>)" when `node` comes from a prefab instanced in `document`: a
    // reference into it that finds nothing names the file that may have lost what it looked for.
    std::string InstanceOf(const Node* node, std::size_t document) const;
    Node* BuildInstance(const nlohmann::json& node, Node* parent, std::size_t document,
                        const std::string& where);
    void ApplyNode(const nlohmann::json& node, Node* target, std::size_t document, const std::string& where,
                   bool isInstance);
    void BuildComponents(const nlohmann::json& list, Node* target, std::size_t document,
                         const std::string& where, bool isInstance);
    // Sets the node document's own properties; `layer` is what the layer name stands for (or -1).
    static void SetProperties(Node& target, const NodeFields& fields, int layer);
    std::size_t AddDocument(const std::string& file);
    void SetDocumentRoot(std::size_t document, Node* root);
    Node* FollowPlan(const Prefab& prefab, const BuildPlan& plan, Node* parent);
    // The plan's index of a node the recording made (BuildPlan::kOutside for any other).
    std::size_t RecordedIndex(const Node* node) const;
    // Gives the prefab the plan its build wrote down, or refuses it one for good when the build (or the
    // resolving of its references) offered an error line.
    void KeepOrRefusePlan();
    void Resolve(const PendingRef& ref);
    Node* FindInDocument(const Document& document, std::string_view path) const;

    Scene& m_Scene;
    Resources& m_Resources;
    std::vector<Document> m_Documents;
    std::vector<PendingRef> m_Refs;
    FieldReader m_Reader;                     // one for the whole build: its buffers are reused
    std::vector<const Prefab*> m_Instancing;  // prefabs being built, innermost last
    std::vector<Node*> m_Built;               // top-level trees, to wake
    std::size_t m_Depth = 0;                  // nodes being built, outermost first
    std::unique_ptr<Recording> m_Recording;   // while a prefab's first build runs, until Finish
};

}  // namespace platform
