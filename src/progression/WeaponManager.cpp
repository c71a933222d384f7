#include "progression/WeaponManager.h"

#include <algorithm>

#include "ai/AIManager.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "progression/SaveManager.h"
#include "progression/WeaponData.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponManager);

void WeaponManager::Awake() {
    m_RawWeapons = world().resources().LoadAll<WeaponData>("Weapons");
    UnlockStartWeapons();
    if (GameManager* gameManager = GameManager::Instance()) {
        m_GameLoadedSubscription = gameManager->onGameLoaded.Subscribe([this] { OnGameLoaded(); });
    }
}

void WeaponManager::UnlockStartWeapons() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        return;
    }
    // A weapon unlocked at start goes on the next of the first deck places when it is first unlocked.
    int slot = 0;
    bool changed = false;
    for (const WeaponData* weapon : m_RawWeapons) {
        if (weapon->m_UnlockAtStart && !save->IsWeaponUnlocked(weapon->m_Key)) {
            save->UnlockWeapon(weapon->m_Key);
            changed = true;
            if (slot < Constants::c_DeckWeaponCount) {
                save->SetWeaponOnSlot(slot, weapon->m_Key);
                slot += 1;
            }
        }
    }
    if (changed) {
        save->ForceSave();
    }
}

WeaponData* WeaponManager::GetWeapon(std::string_view _Key) const {
    const auto it = std::find_if(m_RawWeapons.begin(), m_RawWeapons.end(),
                                 [&](const WeaponData* weapon) { return weapon->m_Key == _Key; });
    return it != m_RawWeapons.end() ? *it : nullptr;
}

void WeaponManager::RegisterWeapon(Weapon* _Weapon) {
    m_Weapons.emplace_back(_Weapon);
}

void WeaponManager::UnregisterWeapon(Weapon* _Weapon) {
    std::erase_if(m_Weapons,
                  [&](const platform::Ref<Weapon>& weapon) { return !weapon || weapon == _Weapon; });
}

void WeaponManager::OnGameLoaded() {
    // Deck places that are empty or name no catalogue weapon are skipped.
    m_PlayerDeck.clear();
    if (const SaveManager* save = SaveManager::Instance()) {
        for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
            const std::string key = save->GetWeaponOnSlot(slot);
            if (WeaponData* weapon = key.empty() ? nullptr : GetWeapon(key)) {
                m_PlayerDeck.push_back(weapon);
            }
        }
    }
    AIManager* ai = AIManager::Instance();
    m_EnemyDeck = ai != nullptr ? ai->ComputeEnemyDeck() : std::vector<WeaponData*>{};
}

}  // namespace game
