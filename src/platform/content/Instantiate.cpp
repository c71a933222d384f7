/*
 * Turns prefabs, parsed documents and named scenes into nodes of a scene, with a DocumentBuilder
 * that lives for a single call. Each path builds the tree first and calls Finish last, even when
 * the build gave no root or reported failure. A caller's transform goes in between the two.
 */
#include "platform/content/Instantiate.h"

#include <nlohmann/json.hpp>

#include "platform/content/DocumentBuilder.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace platform {

Node* Instantiate(const Prefab* prefab, Node& parent, std::optional<Vec3> position,
                  std::optional<Quat> rotation) {
    return Instantiate(prefab, parent.scene(), &parent, position, rotation);
}

// Resources come from the prefab itself, not from the caller. The result is null for a null prefab
// and also when the build yields no root, so callers must check it.
Node* Instantiate(const Prefab* prefab, Scene& scene, Node* parent, std::optional<Vec3> position,
                  std::optional<Quat> rotation) {
    if (prefab == nullptr) {
        Log::Error("Instantiate: no prefab given");
        return nullptr;
    }
    DocumentBuilder builder(scene, prefab->resources());
    Node* root = builder.BuildPrefab(*prefab, parent);
    if (root != nullptr) {
        // Placed before anything wakes, so Awake and OnEnable see the final transform.
        if (position) {
            root->SetPosition(*position);
        }
        // Position and rotation apply independently: given only a position, the root keeps the
        // rotation the build gave it.
        if (rotation) {
            root->SetRotation(*rotation);
        }
    }
    builder.Finish();
    return root;
}

Node* InstantiateDocument(const nlohmann::json& document, Scene& scene, Resources& resources, Node* parent,
                          const std::string& file) {
    DocumentBuilder builder(scene, resources);
    Node* root = builder.BuildTree(document, parent, file);
    builder.Finish();
    return root;
}

bool BuildScene(World& world, Scene& scene, const std::string& name) {
    return BuildScene(scene, world.resources(), name);
}

bool BuildScene(Scene& scene, Resources& resources, std::string_view name) {
    std::string error;
    const std::optional<std::string> sceneFile = resources.FindScene(name, error);
    if (!sceneFile) {
        // A scene name comes from the command line or from content: it never opens a file elsewhere.
        resources.errors().Add("", error);
        resources.LogNewErrors();
        return false;
    }
    const std::string& file = *sceneFile;
    // Held until return, so the JSON outlives Finish: queued references can point at path strings
    // inside it.
    const std::shared_ptr<const nlohmann::json> document = resources.ReadJson(file);
    if (!document) {
        resources.LogNewErrors();
        return false;
    }
    DocumentBuilder builder(scene, resources);
    // Kept in a variable so Finish still runs before a false result is returned.
    const bool built = builder.BuildScene(*document, resources.DisplayPath(file));
    builder.Finish();
    return built;
}

}  // namespace platform
