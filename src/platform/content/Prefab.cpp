#include "platform/content/Prefab.h"

#include <nlohmann/json.hpp>

namespace platform {

Prefab::Prefab(Resources& resources, std::string file, std::shared_ptr<const nlohmann::json> document)
    : m_Resources(&resources), m_File(std::move(file)), m_Document(std::move(document)) {}

Prefab::~Prefab() = default;

namespace {

// The three numbers of a node's `key` ("position", "scale"), or `fallback` when it is left out; nothing
// when it is not three numbers.
std::optional<Vec3> ReadVec3(const nlohmann::json& node, const char* key, Vec3 fallback) {
    const auto value = node.find(key);
    if (value == node.end()) {
        return fallback;
    }
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number()) {
        return std::nullopt;
    }
    return Vec3{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

// The child of `node` named `name`, null when it has none (or is an instance, whose children are its
// prefab's).
const nlohmann::json* ChildNamed(const nlohmann::json& node, std::string_view name) {
    const auto children = node.find("children");
    if (node.contains("instance") || children == node.end() || !children->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& child : *children) {
        const auto childName = child.is_object() ? child.find("name") : child.end();
        if (childName != child.end() && childName->is_string() &&
            childName->get<std::string_view>() == name) {
            return &child;
        }
    }
    return nullptr;
}

// Splits the first name off a node path ("Slots/Slot0" gives "Slots", leaving "Slot0").
std::string_view FirstName(std::string_view& path) {
    const std::string_view name = path.substr(0, path.find('/'));
    path = name.size() < path.size() ? path.substr(name.size() + 1) : std::string_view{};
    return name;
}

}  // namespace

const nlohmann::json* Prefab::NodeDocument(std::string_view path) const {
    path = path.substr(0, path.find(':'));
    const nlohmann::json* node = m_Document.get();
    while (node != nullptr && !path.empty()) {
        node = ChildNamed(*node, FirstName(path));
    }
    return node != nullptr && node->contains("instance") ? nullptr : node;
}

std::optional<Vec3> Prefab::LocalPositionOf(std::string_view path) const {
    path = path.substr(0, path.find(':'));
    const nlohmann::json* node = m_Document.get();
    Vec3 position{};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    while (!path.empty()) {
        const std::optional<Vec3> nodeScale = ReadVec3(*node, "scale", {1.0f, 1.0f, 1.0f});
        if (node->contains("rotation") || !nodeScale) {
            return std::nullopt;
        }
        scale = {scale.x * nodeScale->x, scale.y * nodeScale->y, scale.z * nodeScale->z};
        const nlohmann::json* next = ChildNamed(*node, FirstName(path));
        const std::optional<Vec3> local = next != nullptr ? ReadVec3(*next, "position", {}) : std::nullopt;
        // An instance placed here is where its own position says; without one its prefab places it.
        if (!local || (next->contains("instance") && !next->contains("position"))) {
            return std::nullopt;
        }
        position = position + Vec3{local->x * scale.x, local->y * scale.y, local->z * scale.z};
        node = next;
    }
    return position;
}

}  // namespace platform
