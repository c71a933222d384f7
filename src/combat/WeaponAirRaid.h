#pragma once

#include "combat/Weapon.h"

namespace game {

// Planes that drop bombs straight down onto the target; a combo start may be a critical hit.
class WeaponAirRaid final : public Weapon {
public:
    void Fire(bool _CanEffect) override;
    float GetPower() const override;
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
};

}  // namespace game
