#pragma once

#include "combat/Weapon.h"

namespace game {

// Fires fast straight harpoons; every behaviour of its bullets runs.
class WeaponHarpoon final : public Weapon {
public:
    void Fire(bool _CanEffect) override;
    float GetPower() const override;
};

}  // namespace game
