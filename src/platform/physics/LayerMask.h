#pragma once

#include <string_view>

#include "platform/physics/PhysicsLayers.h"

namespace platform {

// The current World's physics layers by name: `LayerMask::Get("GridSlot", "SellZone")` is the mask of
// those layers for Physics::Raycast.
class LayerMask {
public:
    // The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int Get(Names... names) {
        return Layers().GetMask({std::string_view(names)...});
    }
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name) { return Layers().NameToLayer(name); }
    static std::string_view LayerToName(int layer) { return Layers().LayerToName(layer); }

    // The table the calls above read.
    static const PhysicsLayers& Layers();
};

}  // namespace platform
