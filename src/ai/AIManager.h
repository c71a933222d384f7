#pragma once

#include <string>
#include <vector>

#include "core/SingletonMB.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class WeaponData;

// Makes the opponent of each match: its level, its deck and its simulated use of pieces, steered by
// persisted balancing levels that follow the player's record.
//
// So far: the level, the deck with its weapon levels and the weapons mounted at the first round setup.
// The simulated purchases (block units per round) and the balancing after a match come with the
// opponent's own work; until then the opponent's slots fire their opening shot alone.
class AIManager final : public SingletonMB<AIManager> {
public:
    // One steered quantity: a persisted level, read as an interpolation factor between the weakest (0)
    // and the strongest (1) opponent.
    struct BalancingLevel {
        std::string m_SaveKey;
        float m_DefaultValue = 0.5f;
        platform::Vec2 m_LevelRange{0.0f, 1.0f};
        float m_WinOffset = 0.0f;
        float m_LoseOffset = 0.0f;

        void Fields(platform::FieldVisitor& f);
        // The stored level clamped to the range, or the default (as it is) while nothing is stored.
        float GetLevel() const;
        void AddWinOffset();
        void AddLoseOffset();
        void ResetLevel();

    private:
        void Store(float _Level) const;
    };

    void Fields(platform::FieldVisitor& f) override;

    // The opponent's level for a match against a player of this level (both counted from 0): within
    // two levels of the player's, never below 0.
    int GetEnemyLevel(int _PlayerLevel) const;
    // The opponent's deck: up to three distinct weapons drawn from those unlocked at start or by the
    // opponent's level, each given its level for the match from a budget that follows the player's
    // deck levels.
    std::vector<WeaponData*> ComputeEnemyDeck();

protected:
    void Awake() override;

private:
    // The first round setup mounts the opponent's weapons on its truck.
    void OnRoundSetupStarted(int _RoundIndex);
    void CreateWeapons();

    BalancingLevel m_EnemyLevel;
    BalancingLevel m_ShardableLevel;
    BalancingLevel m_BehaviourLevel;
    int m_WinStreakGracePeriod = 0;

    bool m_IsWinStreakGracePeriod = false;

    platform::Subscription m_RoundSetupStartedSubscription;
};

}  // namespace game
