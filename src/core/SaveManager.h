#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonMB.h"

namespace platform {
class KeyValueStore;
}

namespace game {

// The one way into the persistent key-value store: composes every key the game saves, applies the
// defaults of keys never written and flushes the store when asked. Its only state is whether saves are
// held (below).
//
// Writes are visible at once but reach the disk on ForceSave, or when the platform saves (a scene load,
// the window going to the background, a stop signal, the end of the run). The callers flush right
// after: balancing levels updated, chest shards added, a league promotion, the default player name
// created, player level-ups, the tutorial finished, weapons unlocked while building the upgrade panel, a
// weapon equipped on a deck slot.
//
// The end of a match holds the saves (HoldSaves) while its owners pay it out (the run and win counts,
// balancing, currencies, level-ups, the chest's shards) and writes once when it lets go (ReleaseSaves):
// the finished match and everything it pays reach the disk in one transaction, or not at all.
//
// A flag is an int, 0 or 1; any other value reads as the flag's default (not set; on for sound and
// music).
//
// Every value read back is held to what the game can have written, and reading puts a bad one right: it
// reads as the nearest value inside (a fraction as the nearest whole number, a text or a blob where a
// number is kept as 0 held inside, a number where a text is kept as no text), that value is written back
// in its place (on disk at the next save), and one warning names the key. Counts, shards and the
// balances of the save as it was opened are never below 0, wins never above the matches played, levels
// within the weapon's levels and never above c_MaxLevel, a league within the leagues, the deck's weapons
// ones the player can equip, each once.
class SaveManager final : public SingletonMB<SaveManager> {
public:
    // The highest player or weapon level read from a save: far beyond what play reaches, and low enough
    // that a level shown from 1, or the levels of a deck added up, stay within an int.
    static constexpr int c_MaxLevel = 1000000;

    static constexpr std::string_view c_UnlockSuffix = "_Unlock";
    static constexpr std::string_view c_LevelSuffix = "_Level";
    static constexpr std::string_view c_VibrationEnabledKey = "VibrationEnabled";
    static constexpr std::string_view c_SoundEnabledKey = "SoundEnabled";
    static constexpr std::string_view c_MusicEnabledKey = "MusicEnabled";
    static constexpr std::string_view c_RunCountKey = "RunCount";
    static constexpr std::string_view c_WinCountKey = "WinCount";
    static constexpr std::string_view c_TutoDoneKey = "TutoDone";
    static constexpr std::string_view c_TutoPrefixSaveKey = "Tuto";
    static constexpr std::string_view c_PlayerKey = "Player";
    static constexpr std::string_view c_PlayerPseudoKey = "PlayerPseudo";
    static constexpr std::string_view c_BalancingLevelPrefix = "BalancingLevel_";
    static constexpr std::string_view c_ShardCountSuffixKey = "_ShardCount";
    static constexpr std::string_view c_WeaponPrefix = "Weapon_";
    static constexpr std::string_view c_CurrentLeagueKey = "CurrentLeague";
    static constexpr std::string_view c_LeaguePrefix = "League_";

    // Haptics setting; off until the player switches it on.
    bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enable);
    // Sound effects and music settings; on until the player switches them off (a stored 0).
    bool IsSoundEnabled() const;
    void SetSoundEnabled(bool _Enable);
    bool IsMusicEnabled() const;
    void SetMusicEnabled(bool _Enable);

    // Matches won and played; a negative stored count reads as 0, and wins beyond the matches played as
    // that many, with a warning.
    int GetWinCount() const;
    void SetWinCount(int _Count);
    int GetRunCount() const;
    void SetRunCount(int _Count);

    bool IsTutoDone() const;
    void SetTutoDone();
    bool IsTutoStepDone(std::string_view _TutoStepKey) const;
    void SetTutoStepDone(std::string_view _TutoStepKey);

    // Player level, counted from 0, at most c_MaxLevel.
    int GetPlayerLevel() const;
    void SetPlayerLevel(int _Level);
    // The player's name; none until one has been stored (or when what is stored is not a text). A name
    // with characters the game cannot show on one line (platform::NameGlyphs) reads without them, with
    // one warning; as none when nothing is left.
    std::optional<std::string> GetPlayerPseudo() const;
    void SetPlayerPseudo(std::string_view _Pseudo);

    // False as well when the stored level is not a float: it is taken away (one warning) and the level's
    // own default applies.
    bool HasBalancingLevel(std::string_view _Key) const;
    // 0 when absent: callers test HasBalancingLevel first and apply the level's own default.
    float GetBalancingLevel(std::string_view _Key) const;
    // The same, held to the level's range [_Min, _Max].
    float GetBalancingLevel(std::string_view _Key, float _Min, float _Max) const;
    void SetBalancingLevel(std::string_view _Key, float _Level);

    // Persistent currencies by their save key ("SoftCurrency", "XP", "LeaguePoint"). Spending more than
    // the balance takes it below 0 and reads so; a balance below 0 in the save as it was opened reads
    // as 0 (normal play never saves one: every caller tests or caps first).
    int GetCurrency(std::string_view _SaveKey) const;
    void SetCurrency(std::string_view _SaveKey, int _Amount);

    bool IsWeaponUnlocked(std::string_view _Key) const;
    void UnlockWeapon(std::string_view _Key);

    // Weapon key equipped on deck slot 0, 1 or 2; "" is an empty slot, and so is storing none.
    void SetWeaponOnSlot(int _SlotIndex, std::optional<std::string_view> _Key);
    std::string GetWeaponOnSlot(int _SlotIndex) const;
    // Puts the deck read from the save right: each slot holds one of `_Equippable` (the weapons the player
    // can equip, in the order they are offered), none twice. A slot naming another weapon, one an earlier
    // slot holds or no text, and an empty slot while one of them is off the deck, gets the first of them
    // off the deck (emptied when none is left), with one warning each. True when a slot changed (the
    // caller saves).
    bool PutDeckRight(const std::vector<std::string_view>& _Equippable);

    // Level (from 0) and collected shards of an upgradeable item, by its own key with no prefix. The
    // level is held to the item's `_LevelCount` levels (-1: no top) and c_MaxLevel; shards to 0 and up.
    int GetShardableLevel(std::string_view _SaveKey, int _LevelCount = -1) const;
    void SetShardableLevel(std::string_view _SaveKey, int _Level);
    int GetShardableShardCount(std::string_view _SaveKey) const;
    void SetShardableShardCount(std::string_view _SaveKey, int _ShardCount);
    // Deletes key + "_Unlock", key + "_Level" and key + "_ShardCount". A weapon's own unlock flag
    // ("Weapon_" + key + "_Unlock") is left alone.
    void ClearShardable(std::string_view _SaveKey);

    // Index of the current league in the league list sorted by order, held to `_LeagueCount` leagues.
    int GetCurrentLeague(int _LeagueCount = std::numeric_limits<int>::max()) const;
    void SetCurrentLeague(int _LeagueIndex);

    bool HasKey(std::string_view _Key) const;
    void ClearKey(std::string_view _Key);
    int GetInt(std::string_view _Key, int _DefaultValue) const;
    float GetFloat(std::string_view _Key, float _DefaultValue) const;
    std::string GetString(std::string_view _Key, std::string_view _DefaultValue) const;
    void SetInt(std::string_view _Key, int _Value);
    void SetFloat(std::string_view _Key, float _Value);
    void SetString(std::string_view _Key, std::string_view _Value);

    // Writes every change since the last flush to persistent storage now; while saves are held, at the
    // last ReleaseSaves instead.
    void ForceSave();
    // Holds ForceSave until as many ReleaseSaves; the last one writes every change made meanwhile in one
    // save, whether a ForceSave was asked or not.
    void HoldSaves();
    void ReleaseSaves();

private:
    platform::KeyValueStore& Store() const;
    int GetCount(std::string_view _Key) const;
    // The int under `_Key` (0 when absent) held to [_Min, _Max]; anything else is put right (above),
    // the warning saying `_Range`.
    int GetIntWithin(std::string_view _Key, int _Min, int _Max, std::string_view _Range) const;
    // Writes `_Held` under `_Key` in place of the bad value there and warns once, saying `_Range`.
    int PutRight(std::string_view _Key, int _Held, std::string_view _Range) const;
    bool GetFlag(std::string_view _Key, bool _Default) const;
    bool IsFlagSet(std::string_view _Key) const;
    void SetFlag(std::string_view _Key);

    int m_SaveHolds = 0;
};

}  // namespace game
