#pragma once

#include "combat/Weapon.h"

namespace game {

// Throws spinning saw blades; a combo start may steal life for the sender.
class WeaponSawLauncher final : public Weapon {
public:
    void Fire(bool _CanEffect) override;
    float GetPower() const override;
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
};

}  // namespace game
