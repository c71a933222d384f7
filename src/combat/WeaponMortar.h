#pragma once

#include "combat/Weapon.h"

namespace game {

// Fires shells high into the air that fall onto the target; every behaviour of its bullets runs.
class WeaponMortar final : public Weapon {
public:
    void Fire(bool _CanEffect) override;
    float GetPower() const override;
};

}  // namespace game
