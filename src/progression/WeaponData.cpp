/*
 * Checks the content of one weapon and answers questions about it for a given World. Level,
 * shards, unlock flag and soft currency are read through that World on each call, so the asset
 * keeps no player state and its methods are const. The upgrade path runs from IsUpgradable, which
 * joins the shard rule of the base class with the price, to GetUpgradeRefusal, which repeats the
 * same tests to explain a no.
 */
#include "progression/WeaponData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/Weapon.h"
#include "core/Constants.h"
#include "core/SaveManager.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/scene/ClassRegistry.h"
#include "shop/CurrencyManager.h"

namespace game {

RR_REGISTER_ASSET(WeaponData);

void WeaponData::Fields(platform::FieldVisitor& f) {
    ShardableData::Fields(f);
    f("m_UnlockAtStart", m_UnlockAtStart);
    f("m_Order", m_Order);
    f("m_UnlockLevel", m_UnlockLevel);
    f("m_GreyIcon", m_GreyIcon);
    f("m_Desc", m_Desc);
    f("m_MaxLevel", m_MaxLevel);
    f("m_BaseSCPrice", m_BaseSCPrice);
    f("m_SCPriceIncrement", m_SCPriceIncrement);
    f("m_WeaponPrefab", m_WeaponPrefab);
    f("m_Stats", m_Stats);
    f("m_FollowTarget", m_FollowTarget);
    f("m_ShotSound", m_ShotSound);
}

void WeaponData::Validate(platform::ContentErrors& errors) {
    ShardableData::Validate(errors);
    // The null test comes first because IsWeaponPrefab takes a reference.
    if (m_WeaponPrefab == nullptr) {
        errors.Add("m_WeaponPrefab", "must name the weapon's prefab");
    } else if (!Weapon::IsWeaponPrefab(*m_WeaponPrefab)) {
        errors.Add("m_WeaponPrefab", platform::PrefabRootLacks(*m_WeaponPrefab, "weapon component"));
    }
    if (m_MaxLevel == 0 || m_MaxLevel < -1) {
        errors.Add("m_MaxLevel", "must be at least 1 (or -1)");
    }
    if (m_UnlockLevel < 0) {
        errors.Add("m_UnlockLevel", "must not be negative (player levels count from 0)");
    }
    // The price is linear in the level, so for a weapon with a top the first and last upgrades
    // bound it. With m_MaxLevel 5 the last upgrade leaves level 3: base 100 and increment -40 give
    // -20, which is reported.
    if (m_BaseSCPrice < 0 || m_BaseSCPrice + std::max(0, m_MaxLevel - 2) * m_SCPriceIncrement < 0) {
        errors.Add("m_BaseSCPrice", "an upgrade price must not be negative at any level");
    }
    bool hasCooldown = false;
    for (size_t i = 0; i < m_Stats.size(); ++i) {
        if (m_Stats[i].m_Key == Constants::c_StatCooldown) {
            hasCooldown = true;
            // The value is base times factor to the power of the level, so both being positive
            // keeps it above 0.
            if (m_Stats[i].m_BaseValue <= 0.0f || m_Stats[i].m_LevelPercent <= 0.0f) {
                errors.Add("m_Stats[" + std::to_string(i) + "]",
                           "a cooldown must stay above 0 at every level");
            }
        }
    }
    if (!hasCooldown) {
        errors.Add("m_Stats", "needs a \"Cooldown\" stat (seconds of a full reload)");
    }
}

bool WeaponData::IsUnlocked(platform::World& _World) const {
    const SaveManager* save = SaveManager::Instance(_World);
    return save != nullptr && save->IsWeaponUnlocked(m_Key);
}

void WeaponData::Unlock(platform::World& _World) const {
    if (SaveManager* save = SaveManager::Instance(_World)) {
        save->UnlockWeapon(m_Key);
    }
}

bool WeaponData::IsUpgradable(platform::World& _World) const {
    const CurrencyManager* currencies = CurrencyManager::Instance(_World);
    return ShardableData::IsUpgradable(_World) && currencies != nullptr &&
           currencies->HasCurrency(GameCurrencyType::Soft, GetSCPrice(_World));
}

// Base 100 and increment 50 at level 3 give 250. The price follows the stored level, so it changes
// as soon as the weapon levels up.
int WeaponData::GetSCPrice(platform::World& _World) const {
    // In 64 bits, and a price beyond an int stops there.
    return static_cast<int>(std::clamp<long long>(
        static_cast<long long>(m_BaseSCPrice) + static_cast<long long>(GetLevel(_World)) * m_SCPriceIncrement,
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string WeaponData::GetUpgradeRefusal(platform::World& _World) const {
    if (!IsUnlocked(_World) || IsMax(_World) || IsUpgradable(_World)) {
        return {};
    }
    if (const int shards = GetShardGoal(_World) - GetShardCount(_World); shards > 0) {
        return "Need " + std::to_string(shards) + " more parts";
    }
    // Without a CurrencyManager the balance counts as 0. A price of 0 then leaves nothing to ask
    // for, and the text is empty although IsUpgradable said no.
    const CurrencyManager* currencies = CurrencyManager::Instance(_World);
    const int gems =
        GetSCPrice(_World) - (currencies != nullptr ? currencies->GetCurrency(GameCurrencyType::Soft) : 0);
    return gems > 0 ? "Need " + std::to_string(gems) + " more gems" : std::string();
}

std::string WeaponData::GetUnlockText() const {
    return "Unlocks at level " + std::to_string(m_UnlockLevel + 1);
}

std::string WeaponData::GetDisplayStat(platform::World& _World, int _StatIndex) const {
    if (_StatIndex < 0 || _StatIndex >= static_cast<int>(m_Stats.size())) {
        return {};
    }
    return m_Stats[static_cast<size_t>(_StatIndex)].GetDisplayStat(GetLevel(_World), IsMax(_World));
}

// With m_MaxLevel 5, level 7 becomes 4 and -2 becomes 0. The inner max keeps the upper bound from
// falling below 0, since std::clamp is undefined when its bounds are reversed.
int WeaponData::ClampLevel(int _Level) const {
    // A weapon without a top (-1) has no upper bound.
    return m_MaxLevel == -1 ? std::max(0, _Level) : std::clamp(_Level, 0, std::max(0, m_MaxLevel - 1));
}

}  // namespace game
