#pragma once

#include <vector>

#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace game {

class Weapon;
class WeaponData;

// Owns the weapons: the catalogue, the unlocks, the deck of equipped weapons, shards and upgrades. It
// also makes both decks of each match when the match is loaded and keeps the live weapons of both
// trucks.
//
// So far: the catalogue (content/Weapons/, in file-name order), the weapons unlocked at start put on
// the first deck places of a new player, the player's deck read from the stored deck places, the
// opponent's deck from the opponent generator, and the live weapons. Unlocking by level, equipping,
// upgrades and chest shards come with the upgrade panel.
class WeaponManager final : public SingletonMB<WeaponManager> {
public:
    const std::vector<WeaponData*>& GetRawWeapons() const { return m_RawWeapons; }
    const std::vector<WeaponData*>& GetPlayerDeck() const { return m_PlayerDeck; }
    const std::vector<WeaponData*>& GetEnemyDeck() const { return m_EnemyDeck; }
    const std::vector<platform::Ref<Weapon>>& GetWeapons() const { return m_Weapons; }
    // The first catalogue weapon with this key, or nullptr.
    WeaponData* GetWeapon(std::string_view _Key) const;

    // Weapons register themselves when created and unregister when destroyed.
    void RegisterWeapon(Weapon* _Weapon);
    void UnregisterWeapon(Weapon* _Weapon);

protected:
    void Awake() override;

private:
    void UnlockStartWeapons();
    void OnGameLoaded();

    std::vector<WeaponData*> m_RawWeapons;
    std::vector<WeaponData*> m_PlayerDeck;
    std::vector<WeaponData*> m_EnemyDeck;
    std::vector<platform::Ref<Weapon>> m_Weapons;

    platform::Subscription m_GameLoadedSubscription;
};

}  // namespace game
