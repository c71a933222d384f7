#pragma once

#include <string>
#include <vector>

#include "core/SingletonMB.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "progression/ChestShardableReward.h"

namespace game {

class PanelButtonUI;
class PanelUI_Upgrade;
class Weapon;
class WeaponData;
class WeaponUI;

// Owns the weapons outside a match: the catalogue (content/Weapons/, in file-name order), which are
// unlocked (at start, and by player level when the scene loads), the deck of three equipped weapons
// (stored as "Weapon_0".."Weapon_2"), upgrades, and how chest shards are spread. It drives the upgrade
// panel of the preparation menu, makes both decks of each match when it is loaded, and keeps the live
// weapons of both trucks.
//
// It flushes the store after unlocking weapons, after an equip and after handing out chest shards; an
// upgrade is flushed by the next save point.
class WeaponManager final : public SingletonMB<WeaponManager> {
public:
    static constexpr const char* c_UnlockedBlockHeader = "Unlocked Cards";
    static constexpr const char* c_LockedBlockHeader = "Locked Cards";
    static constexpr const char* c_NewWeaponHeader = "New Weapon";

    // The catalogue needs a weapon unlocked at start and one key per weapon.
    void Validate(platform::ContentErrors& errors) const override;

    const std::vector<WeaponData*>& GetRawWeapons() const { return m_RawWeapons; }
    const std::vector<WeaponData*>& GetPlayerDeck() const { return m_PlayerDeck; }
    const std::vector<WeaponData*>& GetEnemyDeck() const { return m_EnemyDeck; }
    // The opponent's deck for the match, drawn by the opponent's side once the player's is read.
    void SetEnemyDeck(std::vector<WeaponData*> _Deck) { m_EnemyDeck = std::move(_Deck); }

    using OnPlayerDeckLoaded = platform::Event<>;
    // Raised when the match is loaded, right after the player's deck was read from the save (the
    // opponent's deck is emptied just before): the opponent's side draws its deck from it.
    OnPlayerDeckLoaded onPlayerDeckLoaded;
    const std::vector<platform::Ref<Weapon>>& GetWeapons() const { return m_Weapons; }
    // The first catalogue weapon with exactly this key, or nullptr.
    WeaponData* GetWeapon(std::string_view _Key) const;
    // The first catalogue weapon that is unlocked and can be upgraded now, or nullptr.
    WeaponData* GetFirstUpgradableWeapon() const;
    // Some unlocked weapon can still take a shard.
    bool CanGiveWeaponShard() const;
    // Chest shards: `_ShardCount` shards over up to `_WeaponCount` random unlocked weapons that can take
    // shards, each getting at least `_MinShardByWeapon`, none more than still fits. Stored and flushed.
    // Empty when no weapon can take a shard.
    std::vector<ChestShardableReward> EarnWeaponShards(int _WeaponCount, int _ShardCount,
                                                       int _MinShardByWeapon);
    // One of the three deck slots holds its key.
    bool IsWeaponEquiped(const WeaponData* _WeaponData) const;
    // The upgrade panel's card of this weapon, or nullptr.
    WeaponUI* GetWeaponUI(const WeaponData* _WeaponData) const;
    bool IsEquipingWeapon() const { return m_IsEquipingWeapon; }

    // Weapons register themselves when created and unregister when destroyed.
    void RegisterWeapon(Weapon* _Weapon);
    void UnregisterWeapon(Weapon* _Weapon);

    // A weapon card was tapped: the weapon popup opens on it (a pending equip is cancelled).
    void OnWeaponButton(WeaponData* _WeaponData);
    // The popup's equip button: an unlocked weapon not yet equipped waits for a deck slot.
    void OnWeaponEquipButton(WeaponData* _WeaponData);
    // A deck slot's equip button: the waiting weapon goes on slot `_Index`; the one there leaves the deck.
    void OnWeaponSlotEquipButton(int _Index);
    // The popup's upgrade button: pays the price and climbs one level when the weapon can be upgraded.
    void OnWeaponUpgradeButton(WeaponData* _WeaponData);

protected:
    void Awake() override;

private:
    // Unlocks what is due (start weapons onto the first slots, level unlocks onto empty slots with a
    // "New Weapon" popup), then fills the panel's slots and blocks.
    void BuildUpgradePanel();
    void RefreshUpgradePanel();
    void CancelEquipWeapon();
    void EnableSlotEquipButtons(bool _Enable);
    void OnGameLoaded();

    std::vector<WeaponData*> m_RawWeapons;
    std::vector<WeaponData*> m_PlayerDeck;
    std::vector<WeaponData*> m_EnemyDeck;
    platform::Ref<PanelUI_Upgrade> m_UpgradePanel;
    platform::Ref<PanelButtonUI> m_UpgradePanelButton;
    bool m_IsEquipingWeapon = false;
    WeaponData* m_PendingEquipWeapon = nullptr;
    std::vector<platform::Ref<Weapon>> m_Weapons;

    platform::Subscription m_GameLoadedSubscription;
    platform::Subscription m_PanelChangedSubscription;
};

}  // namespace game
