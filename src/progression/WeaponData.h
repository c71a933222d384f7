#pragma once

#include <string>
#include <vector>

#include "platform/content/DataAsset.h"

namespace platform {
class FieldVisitor;
class Prefab;
class Sprite;
}  // namespace platform

namespace game {

// One numeric stat of a weapon ("Damage", "Cooldown", a chance) and how it grows per level.
struct WeaponStat {
    std::string m_Key;
    bool m_IsDisplayed = true;
    bool m_SendToUnit = false;
    std::string m_DisplayName;
    std::string m_DisplaySuffix;
    bool m_IsPercent = false;
    const platform::Sprite* m_Icon = nullptr;
    float m_BaseValue = 0.0f;
    float m_LevelPercent = 1.0f;

    void Fields(platform::FieldVisitor& f);
    // The value at a level (from 0): compound growth from the base value.
    float GetValue(int _Level) const;
};

// A weapon of the catalogue (content/Weapons/): its template, its stats by level and whether it aims.
// The player's level of a weapon is stored per player; the opponent's is set for each match.
//
// So far this is what fights need (levels, stats, template, aiming, the opponent's level); shards,
// prices, unlocking by level and the display texts come with the weapon catalogue and its upgrades.
class WeaponData final : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;
    // A template with a weapon on its root, a positive cooldown, at least one level.
    void Validate(platform::ContentErrors& errors) override;

    // The player's stored level (from 0).
    int GetLevel() const;
    void SetLevel(int _Level);
    int GetMaxLevel() const { return m_MaxLevel; }
    // Clamped to the weapon's levels.
    void SetEnemyLevel(int _Level);
    int GetEnemyLevel() const { return m_EnemyLevel; }
    // The stat's value at a level; 0 when the weapon has no such stat.
    float GetStatValue(std::string_view _Key, int _Level) const;

    std::string m_Key;
    std::string m_DisplayName;
    const platform::Sprite* m_Icon = nullptr;
    bool m_UnlockAtStart = false;
    int m_Order = 0;
    int m_UnlockLevel = 0;
    std::string m_Desc;
    int m_MaxLevel = 1;
    const platform::Prefab* m_WeaponPrefab = nullptr;
    std::vector<WeaponStat> m_Stats;
    bool m_FollowTarget = false;

    // Runtime only: the level this weapon has on the opponent's truck in the current match.
    int m_EnemyLevel = 0;
};

}  // namespace game
