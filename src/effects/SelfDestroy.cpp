/*
 * Notes the game time on waking, compares it in every update and destroys the whole node, not just
 * this component, once the delay is exceeded.
 */
#include "effects/SelfDestroy.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(SelfDestroy);

void SelfDestroy::Fields(platform::FieldVisitor& f) {
    f("m_Delay", m_Delay);
}

void SelfDestroy::Awake() {
    m_Time = world().time().now();
}

void SelfDestroy::Update() {
    if (world().time().now() - m_Time > m_Delay) {
        platform::Destroy(node());
    }
}

}  // namespace game
