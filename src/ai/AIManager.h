#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ai/BalancingLevel.h"
#include "core/SingletonMB.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class WeaponData;

// Makes the opponent of each match. It has no grid: its level (shown beside its name), its deck with
// the weapons' levels, and at every round setup a simulated purchase of pieces whose blocks become extra
// bullets on its weapon slots. Three balancing levels steer all three; they move after each match with
// the player's result, except during the player's first wins (the grace period), and are flushed then.
class AIManager final : public SingletonMB<AIManager> {
public:
    using BalancingLevel = game::BalancingLevel;

    void Fields(platform::FieldVisitor& f) override;
    // Level ranges that are not reversed, a unit-use range within 0..1, tables with at least one round
    // and no negative unit counts.
    void Validate(platform::ContentErrors& errors) const override;

    // The opponent's level for a match against a player of this level (both counted from 0): within
    // two levels of the player's, never below 0.
    int GetEnemyLevel(int _PlayerLevel) const;
    // The opponent's deck: up to three distinct weapons drawn from those unlocked at start or by the
    // match's opponent level, each given its level for the match from a budget that follows the
    // player's deck levels.
    std::vector<WeaponData*> ComputeEnemyDeck();
    // The level of a weapon of the opponent's deck in this match (0 for a weapon it does not have).
    int GetEnemyWeaponLevel(const WeaponData& _Weapon) const;

    bool IsWinStreakGracePeriod() const { return m_IsWinStreakGracePeriod; }

protected:
    void Awake() override;

private:
    void OnGameStarted();
    // Round 0 mounts the opponent's weapons; every round buys blocks with the simulated coins and turns
    // a share of them into units on random armed slots.
    void OnRoundSetupStarted(int _RoundIndex);
    void OnGameFinished(bool _HasPlayerWon);
    void CreateWeapons();
    // Blocks bought with the simulated coins (each costs the block price; the last coins are kept).
    int SimulateBuy();
    void UseGridObjectUnit(int _RoundIndex);
    // One more bullet per cycle on a random slot that holds a weapon; false when there is none.
    bool AddGridObjectUnit();
    float GetBehaviourFactor() const;
    // Clamped to the weapon's levels.
    void SetEnemyWeaponLevel(const WeaponData& _Weapon, int _Level);

    // Editor-set.
    BalancingLevel m_EnemyLevel;
    BalancingLevel m_ShardableLevel;
    BalancingLevel m_BehaviourLevel;
    int m_WinStreakGracePeriod = 0;
    platform::Vec2 m_UnitUsePercentRange{1.0f, 1.0f};
    std::vector<platform::Vec2Int> m_OneWeaponBlockUnitUse;
    std::vector<platform::Vec2Int> m_TwoWeaponBlockUnitUse;
    std::vector<platform::Vec2Int> m_ThreeWeaponBlockUnitUse;

    int m_ILCAmount = 0;
    std::vector<platform::Vec2Int> m_BlockUnitUse;
    int m_BlockUnitCount = 0;
    bool m_IsWinStreakGracePeriod = false;
    // The level of each weapon of this match's opponent deck (the content assets stay as loaded).
    std::unordered_map<const WeaponData*, int> m_EnemyWeaponLevels;

    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundSetupStartedSubscription;
    platform::Subscription m_GameFinishedSubscription;
    platform::Subscription m_PlayerDeckLoadedSubscription;
};

}  // namespace game
