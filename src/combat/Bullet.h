#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
class Prefab;
}  // namespace platform

namespace game {

class BulletBehaviour;
class Truck;
class Weapon;

// One shot in flight. It knows only its flight time and its behaviours, which it drives with the
// normalised time of the flight; on arrival it hits the target for the weapon's damage, lets its
// behaviours end, spawns its impact effect and goes. Every bullet of a fight vanishes, with no damage
// and no end effect, the moment a truck dies.
class Bullet final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    // A positive duration range with its minimum first.
    void Validate(platform::ContentErrors& errors) const override;

    // Called by the weapon once, right after creating the bullet; `_Damage` is the weapon's damage.
    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target, float _Damage);

    // A behaviour of this bullet is going before it: the flight stops calling it.
    void Forget(const BulletBehaviour* _Behaviour);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Sequence Flight(platform::Ref<Truck> _Target, float _Damage);
    void OnRoundFightCollapse();

    // Editor-set.
    platform::Vec2 m_DurationRange{1.0f, 1.0f};
    const platform::Prefab* m_HitFX = nullptr;

    float m_Duration = 0.0f;
    // Plain pointers, read every frame without a detour through their Refs: each behaviour tells its
    // bullet when it goes first (Forget), and the bullet tells them when it goes.
    std::vector<BulletBehaviour*> m_Behaviours;

    platform::Subscription m_RoundFightCollapseSubscription;
};

}  // namespace game
