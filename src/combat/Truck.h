#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/DamageKind.h"
#include "combat/TruckHitFlash.h"
#include "combat/TruckLife.h"
#include "combat/TruckStatus.h"
#include "combat/TruckWheels.h"
#include "core/IStatModifier.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Drawable;
class Node;
class Prefab;
}  // namespace platform

namespace game {

class Rotate;
class TruckPart;
class WeaponSlot;

// One side of the fight. Its life is two stats: "TotalLife" (full life) and "Life" (current life). A
// truck is alive from the start of each fight until it dies; it takes damage, ticks its burn and stun
// and can die only while the fight plays. As its life drops it throws off its parts, one per equal
// share of full life, in an order shuffled for each fight; they go back on at the next round setup.
// Burns and stuns merge into the stronger of each value; both end when either truck dies. The truck is
// made of focused parts it delegates to: its life and parts (TruckLife), its burn and stun
// (TruckStatus), its hit flash (TruckHitFlash) and its wheels (TruckWheels).
class Truck : public platform::Component, public IStatModifier {
public:
    using OnDie = platform::Event<>;
    // Raised once when the truck dies.
    OnDie onDie;
    // (_Amount, _Kind) Raised for every hit the truck takes (the damage asked, before death) and every
    // heal (how much life rose), after its life changed.
    using OnDamaged = platform::Event<float, DamageKind>;
    OnDamaged onDamaged;

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Ignored unless the fight plays and the truck is alive. Flashes the body, throws off the parts
    // that the new life fraction calls for, and dies when life is not above 0. `_Kind` only tells
    // onDamaged what dealt it.
    void TakeDamage(float _Damage, DamageKind _Kind = DamageKind::Normal);
    // Ignored unless the fight plays; the burn ticks `_TickDamage` every `_TickDuration` seconds of fight for
    // `_Duration` seconds, the first tick one interval after it starts.
    virtual void Burn(float _Duration, float _TickDuration, float _TickDamage);
    virtual void Unburn();
    // Ignored unless the fight plays; stuns every weapon slot until `_Duration` seconds of fight have run.
    virtual void Stun(float _Duration);
    virtual void Unstun();
    // Ends the fight for this truck: nothing unless the fight plays and the truck is alive.
    void Die();
    // Stops every sequence of the truck, then calls back 0.5 s of game time later.
    void Collapse(std::function<void()> _Callback);

    bool IsAlive() const { return m_Life.IsAlive(); }
    bool IsBurning() const { return m_Status.IsBurning(); }
    bool IsStun() const { return m_Status.IsStun(); }
    // The clones of the burn and stun effects (none without a template).
    platform::Node* GetBurnFX() const;
    platform::Node* GetStunFX() const;
    // Current life over full life; may be negative after a killing hit.
    float GetLifePercent() const;
    float GetLife() const;
    float GetTotalLife() const;
    platform::Vec3 GetLocalCenter() const { return {m_HitOffset.x, m_HitOffset.y, 0.0f}; }
    // The truck's world position plus the hit offset: where bullets aim.
    platform::Vec3 GetCenter() const;
    // A point of the hit zone relative to the centre; draws x, then y, from the World's random.
    platform::Vec2 GetRandomHitOffset();
    platform::Vec2 GetHitZoneSize() const { return m_HitZoneSize; }
    // Clones the template as a child of the truck at local position 0, without rotation.
    platform::Node* CreateFX(const platform::Prefab* _Template);
    const std::vector<platform::Ref<WeaponSlot>>& GetWeaponSlots() const { return m_WeaponSlots; }
    const std::vector<platform::Ref<TruckPart>>& GetParts() const { return m_Life.GetParts(); }
    const std::vector<platform::Ref<Rotate>>& GetWheels() const { return m_Wheels.Get(); }

    // How far the loser has dropped back, from 0 (in its place) to 1: it shrinks towards
    // `m_DropBackScale` and draws behind every other truck, so it falls back in its own lane rather
    // than through the winner. The next round setup puts it back.
    void SetDropBack(float _K);
    bool IsDroppedBack() const { return !m_BehindOrders.empty(); }

    // Every wheel back to its neutral rotation.
    void ResetWheels();
    // Degrees per second about the depth axis for every wheel.
    void SetWheelSpeed(float _Speed);

    float GetStat(std::string_view _Key) const override;
    // "TotalLife" drags the current life along with it; "Life" never exceeds full life, and a heal
    // (a rise that is not an override) spawns the heal effect; "CooldownFactor" goes to every weapon
    // slot. Other keys are ignored.
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
    void RegisterFeature(std::string_view, int, FeatureParams) override {}
    void UnregisterFeature(std::string_view, int) override {}

    static constexpr float c_CollapseDuration = 0.5f;
    // How far down the draw order a dropped-back truck goes.
    static constexpr int c_BehindOrder = 1000;
    static constexpr std::string_view c_TruckLayer = "Truck";

protected:
    void Awake() override;
    void Update() override;

    virtual void OnRoundSetupStarted(int _RoundIndex);
    virtual void OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon);
    virtual void EnableLifeBar(bool _Enable) = 0;
    // Every fight starts at full life for the round.
    virtual void InitLife(int _RoundIndex);
    virtual void RefreshLife() = 0;

    // Sets both life stats to the full life of the round for this side.
    void InitLifeFor(bool _IsPlayer, int _RoundIndex);
    // Current life as the HUD shows it: within [0, full life].
    float GetShownLife() const;
    // Every weapon slot refreshes its power label.
    void RefreshPower();
    // The loser's lose effect for this round (kept until the next round setup).
    void SpawnEndFX(bool _IsLastRound);
    void DestroyEndFX();

private:
    void OnRoundFightStarted(int _RoundIndex);
    platform::Sequence CollapseSequence(std::function<void()> _Callback);

    // Editor-set, in the order the content lists them (the parts' fields sit inside them).
    TruckLife m_Life;
    TruckWheels m_Wheels;
    std::vector<platform::Ref<WeaponSlot>> m_WeaponSlots;
    platform::Vec2 m_HitOffset{};
    platform::Vec2 m_HitZoneSize{};
    bool m_HapticOnHit = false;
    TruckStatus m_Status;
    const platform::Prefab* m_HealFX = nullptr;
    const platform::Prefab* m_RoundLoseFX = nullptr;
    const platform::Prefab* m_GameLoseFX = nullptr;
    TruckHitFlash m_HitFlash;
    float m_DropBackScale = 0.8f;

    platform::Vec3 m_BaseScale{1.0f, 1.0f, 1.0f};
    // While dropped back: each truck-layer drawable of the truck with its own sorting order.
    std::vector<std::pair<platform::Ref<platform::Drawable>, int>> m_BehindOrders;

    platform::Ref<platform::Node> m_EndFXInstance;

    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
    platform::Subscription m_RoundFightCollapseSubscription;
};

}  // namespace game
