#include "platform/physics/LayerMask.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace platform {

const PhysicsLayers& LayerMask::Layers() {
    if (World* world = World::TryCurrent()) {
        return world->physics().layers();
    }
    // Outside any World (static tables, tools) the default names hold.
    static const PhysicsLayers kDefault;
    return kDefault;
}

}  // namespace platform
