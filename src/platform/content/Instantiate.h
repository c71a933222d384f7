#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class Node;
class Prefab;
class Resources;
class Scene;
class World;

// Builds a fresh tree from `prefab` in `scene` under `parent` (nullptr: a new root of the scene): every
// node, component and field, then the references inside it, then Awake on every component (parents
// first, components in order, active or not), then OnEnable on those active in hierarchy. `position`
// and `rotation` are world values for the new root; without them it keeps the prefab's own (relative to
// the parent). Returns the root, or nullptr (after logging why) when nothing could be built.
Node* Instantiate(const Prefab* prefab, Scene& scene, Node* parent = nullptr,
                  std::optional<Vec3> position = std::nullopt, std::optional<Quat> rotation = std::nullopt);
// The same under `parent`, in its scene.
Node* Instantiate(const Prefab* prefab, Node& parent, std::optional<Vec3> position = std::nullopt,
                  std::optional<Quat> rotation = std::nullopt);

// Builds a tree from a node document held in memory (tests, tools); `file` names it in messages.
Node* InstantiateDocument(const nlohmann::json& document, Scene& scene, Resources& resources,
                          Node* parent = nullptr, const std::string& file = "(document)");

// Fills `scene` from content/scenes/<name>.json ({"roots": [node, ...]}). Returns false when the file is
// missing or not a scene; other problems are reported and building goes on. The World's scene builder.
bool BuildScene(World& world, Scene& scene, const std::string& name);
bool BuildScene(Scene& scene, Resources& resources, std::string_view name);

}  // namespace platform
