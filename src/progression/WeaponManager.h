#pragma once

#include <vector>

#include "core/SingletonMB.h"
#include "platform/scene/Subscription.h"

namespace game {

class WeaponData;

// Owns the weapons: the catalogue, the unlocks, the deck of equipped weapons, shards and upgrades. It
// also makes both decks of each match when the match is loaded.
//
// The catalogue is not there yet: the player's deck is the three deck places with no weapon data
// behind them, and the opponent's deck comes from the opponent generator.
class WeaponManager final : public SingletonMB<WeaponManager> {
public:
    const std::vector<WeaponData*>& GetPlayerDeck() const { return m_PlayerDeck; }
    const std::vector<WeaponData*>& GetEnemyDeck() const { return m_EnemyDeck; }

protected:
    void Awake() override;

private:
    void OnGameLoaded();

    std::vector<WeaponData*> m_PlayerDeck;
    std::vector<WeaponData*> m_EnemyDeck;

    platform::Subscription m_GameLoadedSubscription;
};

}  // namespace game
