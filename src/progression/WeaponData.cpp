#include "progression/WeaponData.h"

#include <algorithm>
#include <cmath>

#include "combat/Weapon.h"
#include "core/Constants.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/scene/ClassRegistry.h"
#include "progression/SaveManager.h"

namespace game {

RR_REGISTER_ASSET(WeaponData);

void WeaponStat::Fields(platform::FieldVisitor& f) {
    f("m_Key", m_Key);
    f("m_IsDisplayed", m_IsDisplayed);
    f("m_SendToUnit", m_SendToUnit);
    f("m_DisplayName", m_DisplayName);
    f("m_DisplaySuffix", m_DisplaySuffix);
    f("m_IsPercent", m_IsPercent);
    f("m_Icon", m_Icon);
    f("m_BaseValue", m_BaseValue);
    f("m_LevelPercent", m_LevelPercent);
}

float WeaponStat::GetValue(int _Level) const {
    return m_BaseValue * std::pow(m_LevelPercent, static_cast<float>(_Level));
}

void WeaponData::Fields(platform::FieldVisitor& f) {
    f("m_Key", m_Key);
    f("m_DisplayName", m_DisplayName);
    f("m_Icon", m_Icon);
    f("m_UnlockAtStart", m_UnlockAtStart);
    f("m_Order", m_Order);
    f("m_UnlockLevel", m_UnlockLevel);
    f("m_Desc", m_Desc);
    f("m_MaxLevel", m_MaxLevel);
    f("m_WeaponPrefab", m_WeaponPrefab);
    f("m_Stats", m_Stats);
    f("m_FollowTarget", m_FollowTarget);
}

void WeaponData::Validate(platform::ContentErrors& errors) {
    if (m_Key.empty()) {
        errors.Add("m_Key", "must not be empty");
    }
    if (m_WeaponPrefab == nullptr) {
        errors.Add("m_WeaponPrefab", "must name the weapon's prefab");
    } else if (!Weapon::IsWeaponPrefab(*m_WeaponPrefab)) {
        errors.Add("m_WeaponPrefab", "the prefab's root has no weapon component");
    }
    if (m_MaxLevel == 0 || m_MaxLevel < -1) {
        errors.Add("m_MaxLevel", "must be at least 1 (or -1)");
    }
    bool hasCooldown = false;
    for (size_t i = 0; i < m_Stats.size(); ++i) {
        if (m_Stats[i].m_Key == Constants::c_StatCooldown) {
            hasCooldown = true;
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

int WeaponData::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetShardableLevel(m_Key) : 0;
}

void WeaponData::SetLevel(int _Level) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetShardableLevel(m_Key, _Level);
    }
}

void WeaponData::SetEnemyLevel(int _Level) {
    m_EnemyLevel = std::clamp(_Level, 0, std::max(0, m_MaxLevel - 1));
}

float WeaponData::GetStatValue(std::string_view _Key, int _Level) const {
    for (const WeaponStat& stat : m_Stats) {
        if (stat.m_Key == _Key) {
            return stat.GetValue(_Level);
        }
    }
    return 0.0f;
}

}  // namespace game
