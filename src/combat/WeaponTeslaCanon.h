#pragma once

#include "combat/Weapon.h"

namespace game {

// Fires crackling balls of lightning; a combo start may stun the target's weapons.
class WeaponTeslaCanon final : public Weapon {
public:
    void Fire(bool _CanEffect) override;
    float GetPower() const override;
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
};

}  // namespace game
