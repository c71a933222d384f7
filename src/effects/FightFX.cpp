/*
 * Moves its node under the main camera, when there is one, and then runs the base class's own
 * Awake.
 */
#include "effects/FightFX.h"

#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(FightFX);

void FightFX::Awake() {
    if (const platform::Camera* camera = platform::Camera::MainOf(world())) {
        node()->SetParent(camera->node(), true);
    }
    SelfDestroy::Awake();
}

}  // namespace game
