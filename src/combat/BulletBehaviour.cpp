/*
 * Keeps the link between a behaviour and its bullet, and the helpers behaviours share.
 */
#include "combat/BulletBehaviour.h"

#include "combat/Bullet.h"
#include "combat/Truck.h"
#include "platform/scene/Node.h"

#include <utility>

namespace game {

void BulletBehaviour::OnDestroy() {
    // Already null when the bullet went first, so Forget is never called on it.
    if (Bullet* bullet = std::exchange(m_Bullet, nullptr)) {
        bullet->Forget(this);
    }
}

void BulletBehaviour::SetScale(float _Scale) {
    node()->SetLocalScale({_Scale, _Scale, _Scale});
}

platform::Vec3 BulletBehaviour::DrawHitOffset(Truck& _Target) {
    const platform::Vec2 o = _Target.GetRandomHitOffset();
    return {o.x, o.y, 0.0f};
}

}  // namespace game
