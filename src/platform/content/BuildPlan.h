#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldTape.h"
#include "platform/content/NodeFields.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

// How one prefab is built, written down by its first clean build and followed by the ones after it: the
// nodes in the order they were made, the properties set on them, each component's class (or which of a
// node's components an instance override changes) and the tape of its fields. Following it makes the
// calls the document build made, in the same order, without the document: no key looked up, no check
// made again that passed the first time, no class or asset found again by name.
struct BuildPlan {
    // The parent of the root: the node the prefab is instanced under.
    static constexpr std::size_t kOutside = SIZE_MAX;

    // Each document of the build: the prefab's own, then one for every instance inside it (references
    // resolve inside their document).
    struct Document {
        std::string file;
        std::size_t root = 0;  // node index
    };
    // A node made under `parent` (a node index, or kOutside), with room for the components and children
    // the plan gives it (counted when the plan is kept).
    struct MakeNode {
        std::string name;
        std::size_t parent = kOutside;
        std::size_t components = 0;
        std::size_t children = 0;
    };
    // The node document's own properties set on `node`; `layer` is the layer the name stands for, or -1.
    struct SetNode {
        std::size_t node = 0;
        NodeFields fields;
        int layer = -1;
    };
    // A component added to `node` by `factory`, or (factory null) the `existing`-th component of the node
    // changed by an instance override; then `enabled` when the document sets it, then its fields, whose
    // references resolve in `document`. The entry it was read from (in the prefab's documents, which
    // outlive the plan) and the name the reader gave it are kept for a tape that no longer fits.
    struct SetComponent {
        std::size_t node = 0;
        const ClassRegistry::ComponentFactory* factory = nullptr;
        std::size_t existing = 0;
        std::optional<bool> enabled;
        std::size_t document = 0;
        FieldTape fields;
        const nlohmann::json* entry = nullptr;
        std::string where;
    };
    using Step = std::variant<MakeNode, SetNode, SetComponent>;

    std::vector<Document> documents;
    std::vector<Step> steps;
    std::size_t nodeCount = 0;
};

}  // namespace platform
