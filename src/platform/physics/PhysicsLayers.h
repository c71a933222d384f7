#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

// The names of the 32 physics layers of one World, read from content/PhysicsLayers.json (a list of
// names, layer 0 first and named "Default"). A node's layer is an index 0..31; a layer mask has bit
// (1 << layer) set for each layer it takes in. The engine names no layer but "Default": the game's own
// come from its content.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kAllLayers = ~0;
    static constexpr const char* kFile = "PhysicsLayers.json";

    // Loads the World's table; a missing or faulty file is one content error, and only "Default" is named.
    explicit PhysicsLayers(World& world);
    // Only "Default" (0) named.
    PhysicsLayers();
    static PhysicsLayers& Of(World& world);

    // Replaces the table with `names`, layer i named names[i] (an empty name leaves a layer unnamed).
    // Returns "" on success, else a one-line reason, leaving the table unchanged: more than 32 names,
    // a name used twice, or a layer 0 that is not "Default".
    std::string SetNames(const std::vector<std::string>& names);

    // The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    std::string_view LayerToName(int layer) const;
    // The mask of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> m_Names;
};

}  // namespace platform
