#pragma once

#include "combat/Weapon.h"

namespace game {

// Lobs grenades in an arc; a combo start may set the target on fire.
class WeaponGrenadeLauncher final : public Weapon {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Fire(bool _CanEffect) override;
    float GetPower() const override;
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;

private:
    // Editor-set, for the weapon's description; the burn itself comes from the bullet's behaviour.
    float m_BurnDuration = 3.0f;
    float m_BurnTickDamageMult = 0.1f;
};

}  // namespace game
