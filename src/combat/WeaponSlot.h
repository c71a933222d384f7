#pragma once

#include <string_view>

#include "core/GameSystem.h"
#include "core/IStatModifier.h"
#include "platform/scene/Component.h"

namespace platform {
class FieldVisitor;
}

namespace game {

// One weapon mount on a truck. Holds the reload-speed factor the truck passes down ("CooldownFactor":
// 1 in a normal fight, 0.5 in extra time) and whether the slot is stunned. Mounting, loading and
// firing weapons come with the weapons themselves.
class WeaponSlot final : public platform::Component, public IStatModifier {
public:
    void Fields(platform::FieldVisitor& f) override;

    // A weapon is mounted. No weapon can be mounted yet.
    bool IsBusy() const { return false; }
    bool IsPlayer() const { return m_IsPlayer; }
    bool IsStun() const { return m_IsStun; }
    void Stun() { m_IsStun = true; }
    void Unstun() { m_IsStun = false; }
    // The power label; an empty slot shows none.
    void RefreshPower() {}

    // Only "CooldownFactor" is held; other keys are ignored.
    float GetStat(std::string_view _Key) const override;
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
    void RegisterFeature(std::string_view, int, FeatureParams) override {}
    void UnregisterFeature(std::string_view, int) override {}

private:
    bool m_IsPlayer = false;
    bool m_IsStun = false;
    StatMap m_Stats;
};

}  // namespace game
