/*
 * Turns layer names into indices and bit masks through a fixed table of names. Construction from a
 * World starts with the default table, reads the content list and hands it to SetNames, which
 * checks the whole list before replacing anything. A rejected list therefore leaves the earlier
 * names standing, and its reason becomes a content error line. Lookups scan the table from layer
 * 0.
 */
#include "platform/physics/PhysicsLayers.h"

#include <algorithm>

#include "platform/content/ContentErrors.h"
#include "platform/content/Resources.h"
#include "platform/scene/World.h"

namespace platform {

PhysicsLayers::PhysicsLayers() {
    SetNames({"Default"});
}

PhysicsLayers::PhysicsLayers(World& world) : PhysicsLayers() {
    Resources& resources = world.resources();
    std::string error;
    if (!resources.Exists(kFile)) {
        error = "missing: the game's physics layers, a list of names from layer 0 (\"Default\")";
    } else if (std::optional<std::vector<std::string>> names =
                   resources.ReadLayerNames(kFile, ", from layer 0", error)) {
        error = SetNames(*names);
    } else if (error.empty()) {
        return;  // unreadable: already reported
    }
    if (!error.empty()) {
        resources.errors().AddLine(resources.DisplayPath(kFile) + ": " + error);
        resources.LogNewErrors();
    }
}

PhysicsLayers& PhysicsLayers::Of(World& world) {
    return world.Extension<PhysicsLayers>();
}

std::string PhysicsLayers::SetNames(const std::vector<std::string>& names) {
    if (names.size() > static_cast<std::size_t>(kCount)) {
        return "physics layers: " + std::to_string(names.size()) + " names given, at most 32 exist";
    }
    if (names.empty() || names.front() != "Default") {
        return "physics layers: layer 0 must be \"Default\"";
    }
    // Each name is compared only with those before it; empty ones may repeat, since they mark
    // unnamed layers.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && std::find(names.begin(), names.begin() + i, names[i]) != names.begin() + i) {
            return "physics layers: \"" + names[i] + "\" is named twice";
        }
    }
    // Starting from an empty table clears the old names beyond the end of a shorter list.
    std::array<std::string, kCount> table;
    std::copy(names.begin(), names.end(), table.begin());
    m_Names = std::move(table);
    return {};
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (m_Names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
    return layer >= 0 && layer < kCount ? std::string_view(m_Names[layer]) : std::string_view{};
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The shift is unsigned so that layer 31 can use the top bit; layers 0 and 3 give 1 |
            // 8 = 9.
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

}  // namespace platform
