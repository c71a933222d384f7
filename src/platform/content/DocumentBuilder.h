#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldReader.h"

namespace platform {

class Node;
class Prefab;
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

    // Builds one node document under `parent` (nullptr: a scene root); nothing is woken yet. `file` names
    // the document in messages. Returns the root, or nullptr when the document is not a node.
    Node* BuildTree(const nlohmann::json& document, Node* parent, const std::string& file,
                    const Prefab* prefab = nullptr);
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

    Node* BuildNode(const nlohmann::json& node, Node* parent, std::size_t document,
                    const std::string& parentWhere);
    Node* BuildInstance(const nlohmann::json& node, Node* parent, std::size_t document,
                        const std::string& where);
    void ApplyNode(const nlohmann::json& node, Node* target, std::size_t document, const std::string& where,
                   bool isInstance);
    void BuildComponents(const nlohmann::json& list, Node* target, std::size_t document,
                         const std::string& where, bool isInstance);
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
};

}  // namespace platform
