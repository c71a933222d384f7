/*
 * Runs the player's weapon collection from scene load to match start. Awake loads the catalogue,
 * then BuildUpgradePanel applies due unlocks, repairs the saved deck and fills the panel, in that
 * order, since each step reads what the one before stored. The save holds the deck as weapon keys,
 * and RefreshUpgradePanel copies it to the screen after a change made here. Equipping takes two
 * taps: OnWeaponEquipButton parks a weapon in m_PendingEquipWeapon, and OnWeaponSlotEquipButton
 * stores it in a slot. When a match loads, OnGameLoaded turns the keys into weapon pointers and
 * raises onPlayerDeckLoaded.
 */
#include "progression/WeaponManager.h"

#include <algorithm>
#include <limits>
#include <set>

#include "combat/Weapon.h"
#include "core/Constants.h"
#include "core/ExtensionMethodsList.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "progression/PopupManager.h"
#include "progression/WeaponData.h"
#include "shop/CurrencyManager.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponSlotUI.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponManager);

namespace {

// The list is taken by value, so sorting leaves the caller's order alone. Weapons with equal
// m_Order stay in catalogue order because the sort is stable.
void RegisterSorted(PanelUI_Upgrade& _Panel, const char* _Header, std::vector<WeaponData*> _Weapons) {
    std::stable_sort(_Weapons.begin(), _Weapons.end(),
                     [](const WeaponData* a, const WeaponData* b) { return a->m_Order < b->m_Order; });
    if (WeaponBlockUI* block = _Panel.RegisterBlock(_Header)) {
        for (WeaponData* weapon : _Weapons) {
            block->RegisterWeapon(weapon);
        }
    }
}

}  // namespace

void WeaponManager::Validate(platform::ContentErrors& errors) const {
    const std::vector<WeaponData*> weapons = world().resources().LoadAll<WeaponData>("Weapons");
    if (std::none_of(weapons.begin(), weapons.end(),
                     [](const WeaponData* w) { return w->m_UnlockAtStart; })) {
        errors.Add("",
                   "no weapon of the resource folder \"Weapons\" has m_UnlockAtStart set: a new player "
                   "would have an empty deck and the opponent no weapon to draw");
    }
    std::set<std::string> keys;
    for (const WeaponData* weapon : weapons) {
        // Empty keys are left out of the duplicate test. For the others, insert reports false in
        // `second` when the key is already in the set, so the second and later holders are named.
        if (!weapon->m_Key.empty() && !keys.insert(weapon->m_Key).second) {
            errors.Add("",
                       "two weapons have the key \"" + weapon->m_Key + "\" (" + weapon->path() +
                           " is the second): each weapon's saved level, shards and unlock need their own");
        }
    }
}

// The panel references and the catalogue must be in place before BuildUpgradePanel, which uses
// both. Without a PreparationView the references stay unset, and unlocks and the deck are still
// handled.
void WeaponManager::Awake() {
    if (PreparationView* menu = PreparationView::Instance(world())) {
        m_UpgradePanel = menu->GetUpgradePanel();
        m_UpgradePanelButton = menu->GetUpgradeButton();
        // Leaving the upgrade panel drops a half-finished equip, so the slot buttons are not still
        // waiting when the player comes back.
        m_PanelChangedSubscription = menu->onPanelChanged.Subscribe([this](PreparationView::Panel _Panel) {
            if (_Panel != PreparationView::Panel::UPGRADE) {
                CancelEquipWeapon();
            }
        });
    }
    m_RawWeapons = world().resources().LoadAll<WeaponData>("Weapons");
    m_Weapons.clear();
    if (Match* match = Match::Instance(world())) {
        m_GameLoadedSubscription = match->onGameLoaded.Subscribe([this] { OnGameLoaded(); });
    }
    BuildUpgradePanel();
}

void WeaponManager::BuildUpgradePanel() {
    PanelUI_Upgrade* panel = m_UpgradePanel.get();
    if (panel != nullptr) {
        for (int i = 0; i < Constants::c_DeckWeaponCount; ++i) {
            panel->RegisterSlot();
        }
    }
    // Without a save nothing can be unlocked or read, so the panel keeps its bare slots and gets
    // no weapon blocks.
    SaveManager* save = SaveManager::Instance(world());
    if (save == nullptr) {
        return;
    }
    const int playerLevel = save->GetPlayerLevel();
    bool changed = false;
    // With a full deck this does nothing: the weapon is unlocked all the same and can be equipped
    // by hand later.
    const auto onFirstEmptySlot = [save](const WeaponData& _Weapon) {
        for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
            if (save->GetWeaponOnSlot(slot).empty()) {
                save->SetWeaponOnSlot(slot, _Weapon.m_Key);
                return;
            }
        }
    };
    std::vector<WeaponData*> unlocked;
    std::vector<WeaponData*> locked;
    for (WeaponData* weapon : m_RawWeapons) {
        // Locked weapons too: a bad stored level or shard count does not wait for the weapon to unlock.
        weapon->CheckSaved(world());
        // Both branches require a weapon that is still locked, so a later scene load neither
        // unlocks nor announces it again. Start weapons are tested first and get no popup, even
        // when the player level would unlock them too.
        if (weapon->m_UnlockAtStart && !weapon->IsUnlocked(world())) {
            // A weapon unlocked at start takes the first empty deck slot, unless the deck holds it.
            weapon->Unlock(world());
            changed = true;
            if (!IsWeaponEquiped(weapon)) {
                onFirstEmptySlot(*weapon);
            }
        } else if (!weapon->IsUnlocked(world()) && playerLevel >= weapon->m_UnlockLevel) {
            // Unlocked by level: onto the first empty deck slot, if any, and announced.
            weapon->Unlock(world());
            onFirstEmptySlot(*weapon);
            if (PopupManager* popups = PopupManager::Instance(world())) {
                popups->RegisterNewShardablePopup(c_NewWeaponHeader, weapon->m_DisplayName, weapon->m_Icon);
            }
            changed = true;
        }
        (weapon->IsUnlocked(world()) ? unlocked : locked).push_back(weapon);
    }
    // A deck read from the save holds weapons that exist, are unlocked and appear once, and leaves no
    // slot empty while an unlocked weapon is off it.
    std::vector<std::string_view> equippable;
    // Built after the loop so that weapons unlocked just now count as equippable when the deck is
    // checked.
    for (const WeaponData* weapon : unlocked) {
        equippable.emplace_back(weapon->m_Key);
    }
    if (save->PutDeckRight(equippable)) {
        changed = true;
    }
    // One flush covers the unlocks and the deck repair together, and a load that changed nothing
    // writes nothing.
    if (changed) {
        save->ForceSave();
    }
    if (panel != nullptr) {
        RegisterSorted(*panel, c_UnlockedBlockHeader, unlocked);
        if (!locked.empty()) {
            RegisterSorted(*panel, c_LockedBlockHeader, locked);
        }
    }
    RefreshUpgradePanel();
}

// Pushes the stored deck to the slots, then updates the notification and the cards. A slot whose
// key is empty or unknown to the catalogue is given nullptr. The notification button does not
// depend on the panel, so it is updated even without one.
void WeaponManager::RefreshUpgradePanel() {
    const SaveManager* save = SaveManager::Instance(world());
    PanelUI_Upgrade* panel = m_UpgradePanel.get();
    if (panel != nullptr && save != nullptr) {
        for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
            if (WeaponSlotUI* slotUI = panel->GetSlotUI(slot)) {
                const std::string key = save->GetWeaponOnSlot(slot);
                slotUI->SetWeapon(key.empty() ? nullptr : GetWeapon(key));
            }
        }
    }
    if (PanelButtonUI* button = m_UpgradePanelButton.get()) {
        button->EnableNotif(GetFirstUpgradableWeapon() != nullptr);
    }
    if (panel != nullptr) {
        panel->Refresh();
    }
}

// Callers here test for an empty key first, since an empty string would match a weapon whose own
// key is empty.
WeaponData* WeaponManager::GetWeapon(std::string_view _Key) const {
    const auto it = std::find_if(m_RawWeapons.begin(), m_RawWeapons.end(),
                                 [&](const WeaponData* weapon) { return weapon->m_Key == _Key; });
    return it != m_RawWeapons.end() ? *it : nullptr;
}

// The unlock test is separate because IsUpgradable looks at shards, level and price, not at
// whether the player has the weapon.
WeaponData* WeaponManager::GetFirstUpgradableWeapon() const {
    const auto it = std::find_if(m_RawWeapons.begin(), m_RawWeapons.end(), [this](const WeaponData* weapon) {
        return weapon->IsUnlocked(world()) && weapon->IsUpgradable(world());
    });
    return it != m_RawWeapons.end() ? *it : nullptr;
}

bool WeaponManager::CanGiveWeaponShard() const {
    return std::any_of(m_RawWeapons.begin(), m_RawWeapons.end(), [this](const WeaponData* weapon) {
        return weapon->IsUnlocked(world()) && weapon->CanGiveShards(world(), 1);
    });
}

// Works in three steps: pick the weapons, plan a share for each, then cut each share to what fits
// and store it. The rewards carry the amounts given, which can add up to less than _ShardCount.
std::vector<ChestShardableReward> WeaponManager::EarnWeaponShards(int _WeaponCount, int _ShardCount,
                                                                  int _MinShardByWeapon) {
    std::vector<WeaponData*> eligible;
    for (WeaponData* weapon : m_RawWeapons) {
        if (weapon->IsUnlocked(world()) && weapon->CanGiveShards(world(), 1)) {
            eligible.push_back(weapon);
        }
    }
    platform::Random& random = world().random();
    // Taking the first n of a shuffled list gives random weapons without picking one twice.
    ExtensionMethodsList::Shuffle(eligible, random);
    // A negative count becomes 0, and a count above the number of eligible weapons is cut to it.
    const int n = std::clamp(_WeaponCount, 0, static_cast<int>(eligible.size()));
    std::vector<int> planned(static_cast<size_t>(n), _MinShardByWeapon);
    // Shards beyond everyone's minimum go one at a time to random rewarded weapons.
    if (n > 0) {
        // With 20 shards, 3 weapons and a minimum of 5, each starts at 5 and 5 extra are dealt
        // out. If the minimums alone exceed _ShardCount, `extra` is negative, the loop is skipped
        // and each weapon keeps its minimum. The 64-bit product cannot overflow.
        for (long long extra =
                 static_cast<long long>(_ShardCount) - static_cast<long long>(_MinShardByWeapon) * n;
             extra > 0; --extra) {
            planned[static_cast<size_t>(random.Range(0, n))] += 1;
        }
    }
    std::vector<ChestShardableReward> rewards;
    for (int i = 0; i < n; ++i) {
        WeaponData* weapon = eligible[static_cast<size_t>(i)];
        // When the plan does not fit, `fits` holds the room left. A plan of 8 with room for 5
        // gives 5, and the other 3 are dropped rather than passed to another weapon.
        int fits = 0;
        const int amount = weapon->CanGiveShards(world(), planned[static_cast<size_t>(i)], fits)
                               ? planned[static_cast<size_t>(i)]
                               : fits;
        // A count that would pass the largest int stops there.
        weapon->SetShardCount(world(), static_cast<int>(std::min<long long>(
                                           static_cast<long long>(weapon->GetShardCount(world())) + amount,
                                           std::numeric_limits<int>::max())));
        rewards.push_back({weapon, amount});
    }
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->ForceSave();
    }
    return rewards;
}

bool WeaponManager::IsWeaponEquiped(const WeaponData* _WeaponData) const {
    const SaveManager* save = SaveManager::Instance(world());
    if (_WeaponData == nullptr || save == nullptr) {
        return false;
    }
    for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
        if (save->GetWeaponOnSlot(slot) == _WeaponData->m_Key) {
            return true;
        }
    }
    return false;
}

WeaponUI* WeaponManager::GetWeaponUI(const WeaponData* _WeaponData) const {
    return m_UpgradePanel ? m_UpgradePanel->GetWeaponUI(_WeaponData) : nullptr;
}

void WeaponManager::RegisterWeapon(Weapon* _Weapon) {
    m_Weapons.emplace_back(_Weapon);
}

void WeaponManager::UnregisterWeapon(Weapon* _Weapon) {
    // Also sweeps out entries whose reference no longer points to a weapon, so the list does not
    // gather dead ones.
    std::erase_if(m_Weapons,
                  [&](const platform::Ref<Weapon>& weapon) { return !weapon || weapon == _Weapon; });
}

void WeaponManager::OnWeaponButton(WeaponData* _WeaponData) {
    CancelEquipWeapon();
    if (WeaponPopup* popup = WeaponPopup::Instance(world())) {
        popup->Init(_WeaponData);
        popup->Show();
    }
}

// The popup closes even when the request is then refused, for a locked weapon or one already in
// the deck. Nothing is stored yet: the deck changes only once a slot is chosen.
void WeaponManager::OnWeaponEquipButton(WeaponData* _WeaponData) {
    if (WeaponPopup* popup = WeaponPopup::Instance(world())) {
        popup->Hide();
    }
    if (_WeaponData == nullptr || !_WeaponData->IsUnlocked(world()) || IsWeaponEquiped(_WeaponData)) {
        return;
    }
    m_PendingEquipWeapon = _WeaponData;
    m_IsEquipingWeapon = true;
    EnableSlotEquipButtons(true);
}

// Ignored unless a weapon is waiting, so a stray tap cannot alter the deck.
void WeaponManager::OnWeaponSlotEquipButton(int _Index) {
    SaveManager* save = SaveManager::Instance(world());
    if (!m_IsEquipingWeapon || m_PendingEquipWeapon == nullptr || save == nullptr || _Index < 0 ||
        _Index >= Constants::c_DeckWeaponCount) {
        return;
    }
    const std::string& key = m_PendingEquipWeapon->m_Key;
    // One pass writes the key to the chosen slot and clears it from any other, so the weapon ends
    // up in the deck once. With index 1, slot 1 gets the key, and the weapon that was there is
    // overwritten, not moved.
    for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
        const bool holds = save->GetWeaponOnSlot(slot) == key;
        if (!holds && slot == _Index) {
            save->SetWeaponOnSlot(slot, key);
        } else if (holds && slot != _Index) {
            save->SetWeaponOnSlot(slot, std::string_view{});
        }
    }
    save->ForceSave();
    // The pending state ends before the refresh, so the panel is redrawn with equipping already
    // over.
    CancelEquipWeapon();
    RefreshUpgradePanel();
}

// Whether the upgrade is allowed is tested again here, so the shards and the balance are checked
// at the moment of payment.
void WeaponManager::OnWeaponUpgradeButton(WeaponData* _WeaponData) {
    CurrencyManager* currencies = CurrencyManager::Instance(world());
    if (_WeaponData == nullptr || currencies == nullptr || !_WeaponData->IsUpgradable(world())) {
        return;
    }
    // The price of the level the weapon leaves.
    currencies->SpendCurrency(GameCurrencyType::Soft, _WeaponData->GetSCPrice(world()));
    // Must follow the payment, because GetSCPrice reads the stored level. With base 100 and
    // increment 50, leaving level 2 costs 200, but asking after the climb would give 250.
    _WeaponData->LevelUp(world());
    RefreshUpgradePanel();
    if (WeaponPopup* popup = WeaponPopup::Instance(world())) {
        popup->Refresh();
    }
}

// Does nothing when no equip is pending, so callers need not check. The pointer, the flag and the
// slot buttons change together here, as they do in OnWeaponEquipButton.
void WeaponManager::CancelEquipWeapon() {
    if (!m_IsEquipingWeapon) {
        return;
    }
    m_PendingEquipWeapon = nullptr;
    m_IsEquipingWeapon = false;
    EnableSlotEquipButtons(false);
}

void WeaponManager::EnableSlotEquipButtons(bool _Enable) {
    if (PanelUI_Upgrade* panel = m_UpgradePanel.get()) {
        for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
            if (WeaponSlotUI* slotUI = panel->GetSlotUI(slot)) {
                slotUI->EnableEquipButton(_Enable);
            }
        }
    }
}

// Rebuilds the player's deck from the save at each match load, so it reflects equips made since
// the last one. Skipped slots leave no gap: the deck can be shorter than c_DeckWeaponCount, and an
// index in it need not be the slot number.
void WeaponManager::OnGameLoaded() {
    // Deck slots that are empty or name no catalogue weapon are skipped.
    m_PlayerDeck.clear();
    if (const SaveManager* save = SaveManager::Instance(world())) {
        for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
            const std::string key = save->GetWeaponOnSlot(slot);
            if (WeaponData* weapon = key.empty() ? nullptr : GetWeapon(key)) {
                m_PlayerDeck.push_back(weapon);
            }
        }
    }
    // Emptied before the event, since a listener may call SetEnemyDeck while it is raised.
    // Clearing afterwards would wipe the deck just drawn.
    m_EnemyDeck.clear();
    onPlayerDeckLoaded.Raise();
}

}  // namespace game
