#pragma once

#include <string>
#include <vector>

#include "progression/ShardableData.h"
#include "progression/WeaponStat.h"

namespace platform {
class FieldVisitor;
class Prefab;
class SoundRecipe;
class Sprite;
class World;
}  // namespace platform

namespace game {

// A weapon of the catalogue (content/Weapons/): how it unlocks (at start or at a player level), what
// an upgrade costs in soft currency, its template, its stats by level and whether it aims. The player's
// unlock flag ("Weapon_" + key + "_Unlock"), level and shards are stored per player; the opponent's
// level of each match is kept by the opponent (AIManager), never here: a loaded asset is read-only.
class WeaponData final : public ShardableData {
public:
    void Fields(platform::FieldVisitor& f) override;
    // A template with a weapon on its root, a positive cooldown at every level, at least one level (or
    // -1), prices and an unlock level that are not negative.
    void Validate(platform::ContentErrors& errors) override;

    bool IsUnlocked(platform::World& _World) const override;
    void Unlock(platform::World& _World) const override;
    // Enough shards and enough soft currency for the price.
    bool IsUpgradable(platform::World& _World) const override;
    int GetSCPrice(platform::World& _World) const;
    // Why an upgrade is refused, as the popup floats it: "Need N more parts" (shards short of the goal,
    // said first), else "Need N more gems" (soft currency short of the price); "" when the weapon can
    // be upgraded, is locked or is at its top level.
    std::string GetUpgradeRefusal(platform::World& _World) const;
    // "Unlocks at level N", N the player level that unlocks the weapon as shown (counted from 1).
    std::string GetUnlockText() const;
    // The display text of m_Stats[_StatIndex] at the player's level; "" for an index out of range.
    std::string GetDisplayStat(platform::World& _World, int _StatIndex) const;
    int GetMaxLevel() const override { return m_MaxLevel; }

    // `_Level` clamped to the weapon's levels (0 to m_MaxLevel - 1; no top for m_MaxLevel -1).
    int ClampLevel(int _Level) const;

    bool m_UnlockAtStart = false;
    int m_Order = 0;
    int m_UnlockLevel = 0;
    const platform::Sprite* m_GreyIcon = nullptr;
    std::string m_Desc;
    int m_MaxLevel = 1;
    int m_BaseSCPrice = 0;
    int m_SCPriceIncrement = 0;
    const platform::Prefab* m_WeaponPrefab = nullptr;
    std::vector<WeaponStat> m_Stats;
    bool m_FollowTarget = false;
    // The weapon's own shot (Sounds/); without one it fires with the shared shot sound.
    const platform::SoundRecipe* m_ShotSound = nullptr;
};

}  // namespace game
