#pragma once

#include <string_view>

namespace game {

// Values shared by several subsystems.
struct Constants {
    Constants() = delete;

    // Currencies.
    static constexpr std::string_view c_ILCName = "Coin";
    static constexpr std::string_view c_SCName = "Gems";
    static constexpr std::string_view c_SCSaveKey = "SoftCurrency";
    static constexpr std::string_view c_XPSaveKey = "XP";
    static constexpr std::string_view c_LeaguePointSaveKey = "LeaguePoint";

    // A deck's length is also each side's number of lives.
    static constexpr int c_DeckWeaponCount = 3;

    // Round clock, in seconds. A fight lasts normal time plus extra time.
    static constexpr float c_RoundSetupDuration = 60.0f;
    static constexpr float c_RoundFightDuration = 25.0f;
    static constexpr float c_RoundFightExtraDuration = 15.0f;

    // In-level currency: the first round's grant, the grant of each later round, one purchase.
    static constexpr int c_ILCBaseAmount = 250;
    static constexpr int c_ILCRoundAmount = 250;
    static constexpr int c_ILCBlockPrice = 50;
    static constexpr int c_BoardSlotCount = 3;

    // Opponent generation.
    static constexpr int c_EnemyLevelMaxDiff = 2;
    static constexpr int c_EnemyShardableLevelMaxDiff = 2;
    static constexpr float c_EnemyShardableLevelMinPercent = 0.5f;

    // Depth offsets of pieces on the grid.
    static constexpr float c_GridObjectZOffset = 1.5f;
    static constexpr float c_GridObjectGlowZOffset = 2.0f;

    // Stat keys.
    static constexpr std::string_view c_StatTotalLife = "TotalLife";
    static constexpr std::string_view c_StatLife = "Life";
    static constexpr std::string_view c_StatDamage = "Damage";
    static constexpr std::string_view c_StatCooldown = "Cooldown";
    static constexpr std::string_view c_StatCooldownFactor = "CooldownFactor";
    static constexpr std::string_view c_StatBurnChance = "BurnChance";
    static constexpr std::string_view c_StatCritChance = "CritChance";
    static constexpr std::string_view c_StatStunChance = "StunChance";
    static constexpr std::string_view c_StatLifeStealChance = "LifeStealChance";
};

}  // namespace game
