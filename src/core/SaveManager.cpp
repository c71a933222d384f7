/*
 * Turns typed questions about the player's settings and progress into reads and writes of composed
 * string keys in the World's store. Setters pass their value on unchecked; the range checks sit in
 * the getters, where flags, counts and levels go through GetFlag or GetIntWithin and end in
 * PutRight when the stored value does not fit. A const getter can therefore change the store. No
 * value is cached here, so a write through one method shows in the next read by another. The hold
 * counter affects nothing but the flush requested by ForceSave and ReleaseSaves.
 */
#include "core/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/Constants.h"
#include "platform/render/NameGlyphs.h"
#include "platform/services/LogText.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace game {

RR_REGISTER_COMPONENT(SaveManager);

namespace {

// Returns an owned string because the parts may be temporaries, such as a std::to_string result,
// that are gone once the calling expression ends. Reserving the summed length keeps the appends
// from reallocating.
std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size());
    key.append(a).append(b).append(c);
    return key;
}

std::string WeaponUnlockKey(std::string_view weaponKey) {
    return Concat(SaveManager::c_WeaponPrefix, weaponKey, SaveManager::c_UnlockSuffix);
}

// Slot 0 gives "Weapon_0". Unlock flags share the prefix and are told apart by their "_Unlock"
// suffix.
std::string WeaponSlotKey(int slotIndex) {
    return Concat(SaveManager::c_WeaponPrefix, std::to_string(slotIndex));
}

}  // namespace

platform::KeyValueStore& SaveManager::Store() const {
    return world().store();
}

bool SaveManager::IsFlagSet(std::string_view _Key) const {
    return GetFlag(_Key, false);
}

// A missing key gives the default and writes nothing, so a setting never touched stays absent from
// the store. Whatever else is not an int 0 or 1 is replaced by the default: with a default of
// true, a stored 5 becomes 1 and reads as true.
bool SaveManager::GetFlag(std::string_view _Key, bool _Default) const {
    platform::KeyValueStore& store = Store();
    const std::optional<platform::KeyValueStore::Kind> kind = store.KindOf(_Key);
    if (kind == platform::KeyValueStore::Kind::Int) {
        const int value = store.GetInt(_Key, 0);
        if (value == 0 || value == 1) {
            return value == 1;
        }
    } else if (!kind && !store.HasKey(_Key)) {
        return _Default;
    }
    // Reached by an int other than 0 and 1, by a value of another kind, and by a key the store
    // reports as present without giving its kind.
    return PutRight(_Key, _Default ? 1 : 0, "a setting or a step done is 0 or 1") == 1;
}

// Const because the getters call it, although it writes to the store. It hands back the value it
// wrote, so a getter can return the call directly.
int SaveManager::PutRight(std::string_view _Key, int _Held, std::string_view _Range) const {
    platform::KeyValueStore& store = Store();
    // The old value has to be put into words before SetInt overwrites it, or the warning would
    // describe the replacement.
    const std::string was = store.KindOf(_Key) == platform::KeyValueStore::Kind::Int
                                ? std::to_string(store.GetInt(_Key, 0))
                                : store.Describe(_Key);
    // Written before the warning, which then stays said until the game writes the key again.
    store.SetInt(_Key, _Held);
    store.ReportBadValue(_Key, "holds " + was + ", and " + std::string(_Range) + "; reading it as " +
                                   std::to_string(_Held) + " and saving that");
    return _Held;
}

void SaveManager::SetFlag(std::string_view _Key) {
    SetInt(_Key, 1);
}

bool SaveManager::IsVibrationEnabled() const {
    return IsFlagSet(c_VibrationEnabledKey);
}

void SaveManager::SetVibrationEnabled(bool _Enable) {
    SetInt(c_VibrationEnabledKey, _Enable ? 1 : 0);
}

bool SaveManager::IsSoundEnabled() const {
    return GetFlag(c_SoundEnabledKey, true);
}

void SaveManager::SetSoundEnabled(bool _Enable) {
    SetInt(c_SoundEnabledKey, _Enable ? 1 : 0);
}

bool SaveManager::IsMusicEnabled() const {
    return GetFlag(c_MusicEnabledKey, true);
}

void SaveManager::SetMusicEnabled(bool _Enable) {
    SetInt(c_MusicEnabledKey, _Enable ? 1 : 0);
}

int SaveManager::GetIntWithin(std::string_view _Key, int _Min, int _Max, std::string_view _Range) const {
    platform::KeyValueStore& store = Store();
    // std::clamp is undefined when its lower bound exceeds the upper one, so a maximum below the
    // minimum is raised to it and the range shrinks to that single value.
    const int top = std::max(_Min, _Max);
    const std::optional<platform::KeyValueStore::Kind> kind = store.KindOf(_Key);
    if (kind == platform::KeyValueStore::Kind::Int) {
        const int value = store.GetInt(_Key, 0);
        if (value >= _Min && value <= top) {
            return value;
        }
    } else if (!kind && !store.HasKey(_Key)) {
        // An absent key is normal, not a bad value: it reads as 0 moved into the range, with no
        // write and no warning.
        return std::clamp(0, _Min, top);
    }
    // A number reads as the nearest whole one inside (halves away from 0), anything else as 0 held inside.
    const std::optional<double> number = store.GetNumber(_Key);
    // The clamp runs on doubles before the cast because converting a double beyond int's range is
    // undefined. For a range of 0 to 10, a stored 2.5 becomes 3, -4 becomes 0 and 1e12 becomes 10.
    const int held = number ? static_cast<int>(std::clamp(std::round(*number), static_cast<double>(_Min),
                                                          static_cast<double>(top)))
                            : std::clamp(0, _Min, top);
    return PutRight(_Key, held, _Range);
}

int SaveManager::GetCount(std::string_view _Key) const {
    return GetIntWithin(_Key, 0, std::numeric_limits<int>::max(), "a count is never below 0");
}

// The run count is read first, and put right if needed, so that it is a valid upper bound. With 10
// runs, a stored 12 wins is rewritten as 10. When a match is recorded, the new run count must be
// stored before the wins are read back, or a win just added can be cut off again.
int SaveManager::GetWinCount() const {
    const int runs = GetRunCount();
    return GetIntWithin(c_WinCountKey, 0, runs,
                        "a count is never below 0 and the wins never more than the " + std::to_string(runs) +
                            " matches played");
}

void SaveManager::SetWinCount(int _Count) {
    SetInt(c_WinCountKey, _Count);
}

int SaveManager::GetRunCount() const {
    return GetCount(c_RunCountKey);
}

void SaveManager::SetRunCount(int _Count) {
    SetInt(c_RunCountKey, _Count);
}

bool SaveManager::IsTutoDone() const {
    return IsFlagSet(c_TutoDoneKey);
}

void SaveManager::SetTutoDone() {
    SetFlag(c_TutoDoneKey);
}

// The step key follows "Tuto" directly, with no separator, so a step must not be called "Done":
// that would form "TutoDone", the flag of the whole tutorial.
bool SaveManager::IsTutoStepDone(std::string_view _TutoStepKey) const {
    return IsFlagSet(Concat(c_TutoPrefixSaveKey, _TutoStepKey));
}

void SaveManager::SetTutoStepDone(std::string_view _TutoStepKey) {
    SetFlag(Concat(c_TutoPrefixSaveKey, _TutoStepKey));
}

int SaveManager::GetPlayerLevel() const {
    return GetIntWithin(Concat(c_PlayerKey, c_LevelSuffix), 0, c_MaxLevel,
                        "a player level is from 0 to " + std::to_string(c_MaxLevel));
}

void SaveManager::SetPlayerLevel(int _Level) {
    SetInt(Concat(c_PlayerKey, c_LevelSuffix), _Level);
}

// Unlike the numeric getters, this leaves the stored text as it is: the filtered name is only
// returned, and the warning is reported on each read that finds such characters.
std::optional<std::string> SaveManager::GetPlayerPseudo() const {
    if (!Store().HasKey(c_PlayerPseudoKey, platform::KeyValueStore::Kind::Text)) {
        return std::nullopt;
    }
    const std::string pseudo = GetString(c_PlayerPseudoKey, "");
    if (platform::NameGlyphs::CanShowAll(pseudo)) {
        return pseudo;
    }
    const std::string shown = platform::NameGlyphs::KeepShown(pseudo);
    Store().ReportBadValue(
        c_PlayerPseudoKey,
        "holds \"" + platform::LogText::Printable(pseudo) +
            "\", with characters the game cannot show on one line; reading it as " +
            (shown.empty() ? std::string("no name") : "\"" + platform::LogText::Printable(shown) + "\""));
    // A name with nothing left to show is reported as no name, so callers handle it like one that
    // was never stored.
    if (shown.empty()) {
        return std::nullopt;
    }
    return shown;
}

void SaveManager::SetPlayerPseudo(std::string_view _Pseudo) {
    SetString(c_PlayerPseudoKey, _Pseudo);
}

bool SaveManager::HasBalancingLevel(std::string_view _Key) const {
    platform::KeyValueStore& store = Store();
    const std::string key = Concat(c_BalancingLevelPrefix, _Key);
    // Covers the two plain cases together: an absent key returns false and a float returns true.
    // What goes on from here is present but of another kind.
    if (!store.HasKey(key) || store.KindOf(key) == platform::KeyValueStore::Kind::Float) {
        return store.HasKey(key);
    }
    // A level that is not a float is taken away: the level's own default applies.
    const std::string was = store.Describe(key);
    // The description above had to be taken before this deletion. Deleting, rather than storing a
    // 0, keeps the key absent, so later calls also answer false.
    store.DeleteKey(key);
    store.ReportBadValue(key,
                         "holds " + was + ", and a balancing level is a float; reading the level's default");
    return false;
}

float SaveManager::GetBalancingLevel(std::string_view _Key) const {
    return GetFloat(Concat(c_BalancingLevelPrefix, _Key), 0.0f);
}

// An absent level starts as 0 and is then clamped like a stored one. With a range of 0.5 to 2 that
// gives 0.5, which differs from 0 and so gets written, creating the key; hence HasBalancingLevel
// has to be asked first.
float SaveManager::GetBalancingLevel(std::string_view _Key, float _Min, float _Max) const {
    const std::string key = Concat(c_BalancingLevelPrefix, _Key);
    const float level = GetFloat(key, 0.0f);
    const float held = std::clamp(level, _Min, std::max(_Min, _Max));
    // Exact comparison is right here, since std::clamp returns the very same value when it is
    // already inside the range.
    if (held != level) {
        // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
        const auto text = [](float _Value) {
            std::ostringstream out;
            out << _Value;
            return out.str();
        };
        Store().SetFloat(key, held);
        Store().ReportBadValue(key, "holds " + text(level) + ", and the level's range is " + text(_Min) +
                                        " to " + text(_Max) + "; reading it as " + text(held) +
                                        " and saving that");
    }
    return held;
}

void SaveManager::SetBalancingLevel(std::string_view _Key, float _Level) {
    SetFloat(Concat(c_BalancingLevelPrefix, _Key), _Level);
}

int SaveManager::GetCurrency(std::string_view _SaveKey) const {
    // Spending more than the balance takes it below 0 (the callers test or cap first, so a save of normal
    // play never holds one); a balance below 0 in the save as it was opened reads as 0.
    const bool asLoaded = Store().IsAsLoaded(_SaveKey);
    // Once the balance has been changed, the bounds span the whole int range, so no int is
    // altered: 3 minus 10 is stored and read as -7. A value of another kind is still put right.
    return GetIntWithin(_SaveKey, asLoaded ? 0 : std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(), "a saved balance is never below 0");
}

void SaveManager::SetCurrency(std::string_view _SaveKey, int _Amount) {
    SetInt(_SaveKey, _Amount);
}

bool SaveManager::IsWeaponUnlocked(std::string_view _Key) const {
    return IsFlagSet(WeaponUnlockKey(_Key));
}

void SaveManager::UnlockWeapon(std::string_view _Key) {
    SetFlag(WeaponUnlockKey(_Key));
}

// Neither the slot index nor the weapon is checked here, and a weapon already on another slot is
// accepted; PutDeckRight is what enforces the deck's rules.
void SaveManager::SetWeaponOnSlot(int _SlotIndex, std::optional<std::string_view> _Key) {
    SetString(WeaponSlotKey(_SlotIndex), _Key.value_or(std::string_view{}));
}

std::string SaveManager::GetWeaponOnSlot(int _SlotIndex) const {
    return GetString(WeaponSlotKey(_SlotIndex), "");
}

// Works in two passes so that a replacement never takes a weapon a later slot rightly holds. With
// three slots holding X, A, A and A, B, C equippable, the first pass keeps the A of slot 1; the
// second gives B to slot 0 and C to slot 2, leaving B, A, C.
bool SaveManager::PutDeckRight(const std::vector<std::string_view>& _Equippable) {
    platform::KeyValueStore& store = Store();
    const auto offered = [&_Equippable](std::string_view _Key) {
        return std::find(_Equippable.begin(), _Equippable.end(), _Key) != _Equippable.end();
    };
    struct Slot {
        std::string key;
        bool text;  // a text or nothing, as a slot is kept
        bool good;
    };
    std::vector<Slot> slots;
    std::vector<std::string> held;
    for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
        const std::string slotKey = WeaponSlotKey(slot);
        const bool text =
            !store.HasKey(slotKey) || store.KindOf(slotKey) == platform::KeyValueStore::Kind::Text;
        const std::string key = text ? store.GetString(slotKey, "") : std::string();
        // Slots are visited in ascending order, so when two hold the same weapon the lower one
        // keeps it.
        const bool good =
            !key.empty() && offered(key) && std::find(held.begin(), held.end(), key) == held.end();
        if (good) {
            held.push_back(key);
        }
        slots.push_back({key, text, good});
    }
    bool changed = false;
    for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
        const Slot& s = slots[static_cast<size_t>(slot)];
        // Searched anew for each slot because the list of held weapons grows as slots are filled.
        // The order of the equippable list decides which weapon goes in first.
        const auto spare =
            std::find_if(_Equippable.begin(), _Equippable.end(), [&held](std::string_view _Key) {
                return std::find(held.begin(), held.end(), _Key) == held.end();
            });
        // An empty key alone is not enough to skip: a slot holding a number also has an empty key
        // here, and must still be overwritten with a text.
        if (s.good || (s.text && s.key.empty() && spare == _Equippable.end())) {
            continue;  // a weapon the player can equip, or an empty slot with every one of them on the deck
        }
        std::string why = "no weapon the player can equip";
        if (!s.text) {
            why = "no weapon's key";
        } else if (s.key.empty()) {
            // The tests run in this order because a slot that is not text has an empty key too. In
            // the last branch the weapon is equippable yet was not accepted, which leaves a
            // duplicate as the only reason.
            why = "an empty slot while a weapon is left off the deck";
        } else if (offered(s.key)) {
            why = "a weapon another deck slot holds";
        }
        const std::string slotKey = WeaponSlotKey(slot);
        const std::string was =
            s.text ? "\"" + platform::LogText::Printable(s.key) + "\"" : store.Describe(slotKey);
        const std::string_view put = spare != _Equippable.end() ? *spare : std::string_view{};
        // Marks the weapon as taken; otherwise the next bad slot would be given the same one.
        if (!put.empty()) {
            held.emplace_back(put);
        }
        // Written before the warning, which then stays said until the game writes the key again.
        SetWeaponOnSlot(slot, put);
        store.ReportBadValue(slotKey, "holds " + was + ", " + why + "; " +
                                          (put.empty() ? std::string("emptying the slot")
                                                       : "equipping \"" + std::string(put) + "\" there"));
        changed = true;
    }
    return changed;
}

// A count of 5 allows levels 0 to 4. A count of 0 would put the top at -1, which the clamp lifts
// to 0, so the item stays at its first level.
int SaveManager::GetShardableLevel(std::string_view _SaveKey, int _LevelCount) const {
    const int top = _LevelCount == -1 ? c_MaxLevel : std::clamp(_LevelCount - 1, 0, c_MaxLevel);
    return GetIntWithin(Concat(_SaveKey, c_LevelSuffix), 0, top,
                        "its levels are 0 to " + std::to_string(top));
}

void SaveManager::SetShardableLevel(std::string_view _SaveKey, int _Level) {
    SetInt(Concat(_SaveKey, c_LevelSuffix), _Level);
}

int SaveManager::GetShardableShardCount(std::string_view _SaveKey) const {
    return GetCount(Concat(_SaveKey, c_ShardCountSuffixKey));
}

void SaveManager::SetShardableShardCount(std::string_view _SaveKey, int _ShardCount) {
    SetInt(Concat(_SaveKey, c_ShardCountSuffixKey), _ShardCount);
}

// Afterwards the item reads as level 0 with 0 shards and no warning, since absent keys count as 0.
void SaveManager::ClearShardable(std::string_view _SaveKey) {
    ClearKey(Concat(_SaveKey, c_UnlockSuffix));
    ClearKey(Concat(_SaveKey, c_LevelSuffix));
    ClearKey(Concat(_SaveKey, c_ShardCountSuffixKey));
}

// Four leagues give a last index of 3, and a count of 0 still allows index 0. The count passed
// must be the full number of leagues: a smaller one lowers the saved league for good, because the
// clamped index is written back.
int SaveManager::GetCurrentLeague(int _LeagueCount) const {
    const int last = std::max(0, _LeagueCount - 1);
    return GetIntWithin(c_CurrentLeagueKey, 0, last, "the leagues are 0 to " + std::to_string(last));
}

void SaveManager::SetCurrentLeague(int _LeagueIndex) {
    SetInt(c_CurrentLeagueKey, _LeagueIndex);
}

bool SaveManager::HasKey(std::string_view _Key) const {
    return Store().HasKey(_Key);
}

void SaveManager::ClearKey(std::string_view _Key) {
    if (HasKey(_Key)) {
        Store().DeleteKey(_Key);
    }
}

// A key holding another kind reads as the default too, with one warning from the store.
int SaveManager::GetInt(std::string_view _Key, int _DefaultValue) const {
    if (!HasKey(_Key)) {
        return _DefaultValue;
    }
    return Store().GetInt(_Key, _DefaultValue);
}

float SaveManager::GetFloat(std::string_view _Key, float _DefaultValue) const {
    if (!HasKey(_Key)) {
        return _DefaultValue;
    }
    return Store().GetFloat(_Key, _DefaultValue);
}

std::string SaveManager::GetString(std::string_view _Key, std::string_view _DefaultValue) const {
    if (!HasKey(_Key)) {
        return std::string(_DefaultValue);
    }
    return Store().GetString(_Key, _DefaultValue);
}

// Accepts any value; one outside its key's range is noticed and replaced at the next ranged read.
void SaveManager::SetInt(std::string_view _Key, int _Value) {
    Store().SetInt(_Key, _Value);
}

void SaveManager::SetFloat(std::string_view _Key, float _Value) {
    Store().SetFloat(_Key, _Value);
}

void SaveManager::SetString(std::string_view _Key, std::string_view _Value) {
    Store().SetString(_Key, _Value);
}

void SaveManager::ForceSave() {
    // A request made while saves are held is dropped without being recorded. Nothing is lost,
    // because the last release saves regardless of whether anyone asked.
    if (m_SaveHolds == 0) {
        Store().Save();
    }
}

void SaveManager::HoldSaves() {
    m_SaveHolds += 1;
}

// Holds nest: after two HoldSaves, the first release takes the count from 2 to 1 and writes
// nothing, and the second reaches 0 and saves. The test for a positive count comes first, so a
// release without a hold neither saves nor drives the counter below 0, which would leave ForceSave
// blocked.
void SaveManager::ReleaseSaves() {
    if (m_SaveHolds > 0 && --m_SaveHolds == 0) {
        Store().Save();
    }
}

}  // namespace game
