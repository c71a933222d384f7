#pragma once

#include <memory>
#include <string_view>

#include "core/GameSystem.h"
#include "core/IStatModifier.h"
#include "grid/GridObjectNode.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
class Node;
class SpriteRenderer;
class TextRenderer;
}  // namespace platform

namespace game {

class GridGP;
class GridGPBlockConnector;
class PathSender;
class Weapon;

// One weapon mount on a truck. During a fight it runs the firing cycle: the load bar fills over the
// weapon's reload time (times the slot's "CooldownFactor": 1 in a normal fight, 0.5 in extra time);
// when it is full the weapon fires its opening shot (the combo start, the only shot that may carry a
// special effect), then the rest of the cycle follows. On the player's truck a shot walks down the chain
// of pieces hanging from the slot's entry cell, one depth every c_ShotDelay, branches in parallel, and
// every piece it reaches fires its bullets. On the opponent's truck there is no grid: the slot fires
// its block count in bursts of 8, 4, 2 and 1. During the round setup the slot shows its power (the
// bullets of one cycle). A stun freezes the bar; shots already under way carry on.
class WeaponSlot final : public platform::Component, public IStatModifier {
public:
    static constexpr float c_ShotDelay = 0.1f;

    void Fields(platform::FieldVisitor& f) override;

    // Called only by Weapon::AttachToSlot: the weapon goes under the slot, at its position.
    void AttachWeapon(Weapon* _Weapon);
    // Called only by Weapon::DetachFromSlot.
    void DetachWeapon();
    // A weapon is mounted.
    bool IsBusy() const;
    Weapon* GetWeapon() const;
    bool IsPlayer() const { return m_IsPlayer; }
    platform::Vec2Int GetEntryCoords() const { return m_EntryCoords; }
    // The treadmill sender set in content for this slot; the slot itself never uses it.
    PathSender* GetTreadmillSender() const;

    // The power label: the bullets of one cycle, shown only for a mounted slot.
    void RefreshPower();
    // The bullets of one firing cycle: the opening shot plus the chain's (player) or the blocks'
    // (opponent) bullets.
    float GetBulletCount() const;
    // Shows the slot's own connector exactly while its entry cell is free.
    void RefreshLink();
    bool CanBeLinked() const { return m_CanBeLinked; }
    // While a piece is held, a free entry cell pulses as a place to start a chain.
    void EnableSelector(bool _Enable);
    void SetEnemyBlockCount(int _EnemyBlockCount) { m_EnemyBlockCount = _EnemyBlockCount; }
    int GetEnemyBlockCount() const { return m_EnemyBlockCount; }

    // One shot; the combo start also plays the weapon's firing animation.
    void Fire(bool _IsComboStart);
    // `_Count` plain shots, taken off `_RemainingCount`.
    void FireXTimes(int _Count, int& _RemainingCount);

    void Stun() { m_IsStun = true; }
    void Unstun() { m_IsStun = false; }
    bool IsStun() const { return m_IsStun; }
    bool IsLoading() const { return m_IsLoading; }
    // The load bar's progress (0..1).
    float GetFillAmount() const;

    float GetStat(std::string_view _Key) const override;
    // Read every frame while loading: kept beside the map as it changes.
    float GetCooldownFactor() const { return m_CooldownFactor; }
    // Only "CooldownFactor" is held; other keys are ignored.
    void ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) override;
    void RegisterFeature(std::string_view, int, FeatureParams) override {}
    void UnregisterFeature(std::string_view, int) override {}

protected:
    void Awake() override;

private:
    void OnGameStarted();
    void OnRoundSetupStarted();
    void OnRoundFightStarted();
    void OnRoundFightCollapse();

    void EvaluateNode(const GridObjectNode& _Node, float& _BulletCount) const;
    void SetFillAmount(float _Amount);
    platform::Sequence LoadSequence();
    // One shot reaching a piece of the chain, then the pieces it feeds after c_ShotDelay. `_Root` keeps
    // the chain read at the opening shot alive for every branch; `_Node` lies inside it, `_Depth` links
    // from the entry piece (the chain's sound climbs with it).
    platform::Sequence PlayNodeHit(platform::Vec3 _FromPos, std::shared_ptr<const GridObjectNode> _Root,
                                   const GridObjectNode* _Node, int _BulletCount, int _Depth);

    // Editor-set.
    platform::Ref<platform::Node> m_FillBar;
    platform::Ref<platform::SpriteRenderer> m_FillImage;
    platform::Vec2Int m_EntryCoords{};
    platform::Ref<platform::Node> m_ConnectorContainer;
    platform::Ref<platform::Node> m_PowerContainer;
    platform::Ref<platform::TextRenderer> m_LevelText;
    platform::Ref<platform::TextRenderer> m_PowerText;
    platform::Ref<PathSender> m_TreadmillSender;
    bool m_IsPlayer = false;

    platform::Ref<GridGP> m_Grid;
    bool m_CanBeLinked = false;
    bool m_IsLoading = false;
    platform::Ref<Weapon> m_Weapon;
    int m_EnemyBlockCount = 0;
    bool m_IsStun = false;
    platform::Ref<GridGPBlockConnector> m_Connector;
    StatMap m_Stats;
    float m_CooldownFactor = 0.0f;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_RoundFightStartedSubscription;
    platform::Subscription m_RoundFightCollapseSubscription;
};

}  // namespace game
