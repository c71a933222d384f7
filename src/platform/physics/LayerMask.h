#pragma once

#include <string_view>

#include "platform/physics/PhysicsLayers.h"

namespace platform {

class World;

// A World's physics layers by name: `LayerMask::Get(world(), "GridSlot", "SellZone")` is the mask of
// those layers for Physics::Raycast.
class LayerMask {
public:
    // The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int Get(World& world, Names... names) {
        return PhysicsLayers::Of(world).GetMask({std::string_view(names)...});
    }
    // The layer with that name, or -1.
    static int NameToLayer(World& world, std::string_view name) {
        return PhysicsLayers::Of(world).NameToLayer(name);
    }
    static std::string_view LayerToName(World& world, int layer) {
        return PhysicsLayers::Of(world).LayerToName(layer);
    }
};

}  // namespace platform
