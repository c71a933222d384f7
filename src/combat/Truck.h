#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/GameSystem.h"
#include "core/IStatModifier.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class WeaponSlot;

// One side of the fight. Its life is two stats: "TotalLife" (full life) and "Life" (current life). A
// truck is alive from the start of each fight until it dies; it takes damage and can die only while the
// fight plays. The player's and the opponent's trucks differ in which half of the HUD shows them.
// So far a truck has its life, damage, death and collapse; parts, burn, stun and its grid come with the
// fight itself.
class Truck : public platform::Component, public IStatModifier {
public:
    using OnDie = platform::Event<>;
    // Raised once when the truck dies.
    OnDie onDie;

    void Fields(platform::FieldVisitor& f) override;

    void TakeDamage(float _Damage);
    // Ends the fight for this truck: nothing unless the fight plays and the truck is alive.
    void Die();
    // Stops every sequence of the truck, then calls back 0.5 s of game time later.
    void Collapse(std::function<void()> _Callback);

    bool IsAlive() const { return m_IsAlive; }
    bool IsBurning() const { return false; }
    bool IsStun() const { return false; }
    // Current life over full life; may be negative after a killing hit.
    float GetLifePercent() const;
    platform::Vec3 GetLocalCenter() const { return {m_HitOffset.x, m_HitOffset.y, 0.0f}; }
    platform::Vec3 GetCenter() const;
    const std::vector<platform::Ref<WeaponSlot>>& GetWeaponSlots() const { return m_WeaponSlots; }

    float GetStat(std::string_view _Key) const override;
    // "TotalLife" drags the current life along with it; "Life" never exceeds full life;
    // "CooldownFactor" goes to every weapon slot. Other keys are ignored.
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
    void RegisterFeature(std::string_view, int, FeatureParams) override {}
    void UnregisterFeature(std::string_view, int) override {}

    static constexpr float c_CollapseDuration = 0.5f;

protected:
    void Awake() override;

    virtual void OnRoundSetupStarted(int _RoundIndex);
    virtual void OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon);
    virtual void EnableLifeBar(bool _Enable) = 0;
    // Every fight starts at full life for the round.
    virtual void InitLife(int _RoundIndex);
    virtual void RefreshLife() = 0;

    // Sets both life stats to the full life of the round for this side.
    void InitLifeFor(bool _IsPlayer, int _RoundIndex);
    float GetLife() const;
    float GetTotalLife() const;
    // Current life as the HUD shows it: within [0, full life].
    float GetShownLife() const;

private:
    void OnRoundFightStarted(int _RoundIndex);
    platform::Sequence CollapseSequence(std::function<void()> _Callback);

    // Editor-set.
    std::vector<platform::Ref<WeaponSlot>> m_WeaponSlots;
    platform::Vec2 m_HitOffset{};
    platform::Vec2 m_HitZoneSize{};
    bool m_HapticOnHit = false;

    bool m_IsAlive = false;
    StatMap m_Stats;

    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
    platform::Subscription m_RoundFightCollapseSubscription;
};

}  // namespace game
