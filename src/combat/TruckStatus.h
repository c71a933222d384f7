#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
class Prefab;
}  // namespace platform

namespace game {

class Truck;
class WeaponSlot;

// A truck's burn and stun, each with its looping effect. A second burn or stun merges into the one
// running: the longer time, the shorter tick, the stronger tick damage. The burn ticks damage on the
// truck every tick interval of fight; the stun stops every weapon slot until its time has run.
class TruckStatus {
public:
    void Fields(platform::FieldVisitor& f);

    // Clones both effects under the truck at its origin, silent until a burn or a stun.
    void Init(Truck& _Truck);
    void Burn(float _Duration, float _TickDuration, float _TickDamage);
    void Unburn();
    void Stun(float _Duration, const std::vector<platform::Ref<WeaponSlot>>& _Slots);
    void Unstun(const std::vector<platform::Ref<WeaponSlot>>& _Slots);
    // Both effects silent (a round's setup).
    void StopFX();
    // A frame of fight, `_Delta` seconds: the burn's tick and end, then the stun's end, each through the
    // truck's own operations.
    void Tick(float _Delta, Truck& _Truck);

    bool IsBurning() const { return m_IsBurning; }
    bool IsStun() const { return m_IsStun; }
    platform::Node* GetBurnFX() const { return m_BurnFXInstance.get(); }
    platform::Node* GetStunFX() const { return m_StunFXInstance.get(); }

private:
    // Editor-set.
    const platform::Prefab* m_BurnFX = nullptr;
    const platform::Prefab* m_StunFX = nullptr;

    bool m_IsStun = false;
    float m_StunRemTime = 0.0f;
    platform::Ref<platform::Node> m_StunFXInstance;

    bool m_IsBurning = false;
    float m_BurnRemTime = 0.0f;
    float m_BurnTickRemTime = 0.0f;
    float m_BurnTickDuration = 0.0f;
    float m_BurnTickDamage = 0.0f;
    platform::Ref<platform::Node> m_BurnFXInstance;
};

}  // namespace game
