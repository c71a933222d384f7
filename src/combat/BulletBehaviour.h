#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace game {

class Bullet;
class Truck;
class Weapon;

// One part of what a bullet does: how it moves, turns, scales or looks during its flight, or what extra
// it does on arrival. The bullet drives its behaviours strictly in component order: every Play when it
// is fired, every Refresh each frame with the normalised flight time, then (after the base damage) every
// End on arrival. Behaviours are called only by their bullet.
class BulletBehaviour : public platform::Component {
public:
    // `_IsPlayer`: fired by the player's weapon; `_Sender` the firing side's truck, `_Target` the other.
    virtual void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) = 0;
    virtual void End() = 0;
    // `_NormalizedTime` runs from just above 0 to 1 (the last call may pass slightly above 1).
    virtual void Refresh(float _NormalizedTime) = 0;

    // The bullet that drives this behaviour, set while it does (see Bullet::Forget).
    void SetBullet(Bullet* _Bullet) { m_Bullet = _Bullet; }

protected:
    // Going before its bullet (a behaviour ended on its own): the bullet stops calling it.
    void OnDestroy() override;

    // The size of a side: `_PlayerScale` on the player's side, `_EnemyScale` on the opponent's.
    static float SideScale(bool _PlayerSide, float _PlayerScale, float _EnemyScale) {
        return _PlayerSide ? _PlayerScale : _EnemyScale;
    }
    // The bullet's local scale becomes (s, s, s).
    void SetScale(float _Scale);
    // Where on the target this bullet lands, relative to its hit centre (drawn from its hit zone).
    static platform::Vec3 DrawHitOffset(Truck& _Target);

private:
    Bullet* m_Bullet = nullptr;
};

}  // namespace game
