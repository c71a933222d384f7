#pragma once

#include "combat/Weapon.h"

namespace platform {
class SortingGroup;
}

namespace game {

// A figure holding a rifle, drawn as one unit. The opponent's figure faces the other way and stands in
// front of the player's; the rifle keeps its side's angle whatever the animation does.
class WeaponCharacter final : public Weapon {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(bool _IsPlayer, const WeaponData* _Data) override;
    void Fire(bool _CanEffect) override;
    float GetPower() const override;

protected:
    void LateUpdate() override;

private:
    platform::Ref<platform::Node> m_CharacterContainer;
    platform::Ref<platform::Node> m_RifleContainer;
    float m_PlayerWeaponAngle = 0.0f;
    float m_EnemyWeaponAngle = 0.0f;
    platform::Ref<platform::SortingGroup> m_SortingGroup;
};

}  // namespace game
