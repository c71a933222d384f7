/*
 * Works out how an item climbs through levels by collecting shards. The level and shard count are
 * kept by SaveManager under m_Key, while this data supplies the goal for leaving a level, from a
 * scripted list or a formula. IsUpgradable compares the saved count with the current goal, and
 * LevelUp spends that goal and raises the level. Levels count from 0, so a GetMaxLevel of 5 makes
 * 4 the top, and -1 means no top.
 */
#include "progression/ShardableData.h"

#include <algorithm>
#include <limits>

#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"

namespace game {

void ShardableData::Fields(platform::FieldVisitor& f) {
    f("m_Key", m_Key);
    f("m_DisplayName", m_DisplayName);
    f("m_Icon", m_Icon);
    f("m_BaseShardGoal", m_BaseShardGoal);
    f("m_ShardGoalIncrement", m_ShardGoalIncrement);
    f("m_MaxShardGoal", m_MaxShardGoal);
    f("m_HasScriptedGoals", m_HasScriptedGoals);
    f("m_ScriptedGoals", m_ScriptedGoals);
}

void ShardableData::Validate(platform::ContentErrors& errors) {
    if (m_Key.empty()) {
        errors.Add("m_Key", "must not be empty");
    }
    if (m_HasScriptedGoals && m_ScriptedGoals.empty()) {
        errors.Add("m_ScriptedGoals", "must hold at least one goal when m_HasScriptedGoals is set");
        // With an empty list GetShardGoal answers 0, so going on would report the same mistake
        // twice.
        return;
    }
    // A goal of 0 or less would let the item climb without shards.
    const int maxLevel = GetMaxLevel();
    // The top level has no goal to pay: with a maximum of 5, levels 0 to 3 are checked. Without a
    // top, only level 0 is.
    const int lastLevel = maxLevel == -1 ? 0 : maxLevel - 2;
    for (int level = 0; level <= lastLevel; ++level) {
        if (GetShardGoal(level) <= 0) {
            errors.Add(m_HasScriptedGoals ? "m_ScriptedGoals" : "m_BaseShardGoal",
                       "the goal of level " + std::to_string(level) + " is " +
                           std::to_string(GetShardGoal(level)) + ", it must be above 0");
            return;
        }
    }
}

int ShardableData::GetLevel(platform::World& _World) const {
    const SaveManager* save = SaveManager::Instance(_World);
    // Without a save manager an item reads as level 0 with no shards, and the setters do nothing.
    return save != nullptr ? save->GetShardableLevel(m_Key, GetMaxLevel()) : 0;
}

void ShardableData::SetLevel(platform::World& _World, int _Level) const {
    if (SaveManager* save = SaveManager::Instance(_World)) {
        save->SetShardableLevel(m_Key, _Level);
    }
}

int ShardableData::GetShardCount(platform::World& _World) const {
    const SaveManager* save = SaveManager::Instance(_World);
    return save != nullptr ? save->GetShardableShardCount(m_Key) : 0;
}

void ShardableData::SetShardCount(platform::World& _World, int _ShardCount) const {
    if (SaveManager* save = SaveManager::Instance(_World)) {
        save->SetShardableShardCount(m_Key, _ShardCount);
    }
}

void ShardableData::CheckSaved(platform::World& _World) const {
    GetLevel(_World);
    GetShardCount(_World);
}

int ShardableData::GetFormulaGoal(int _Level) const {
    // In 64 bits, and a goal beyond an int stops there.
    const long long goal = std::clamp<long long>(
        static_cast<long long>(m_BaseShardGoal) + static_cast<long long>(_Level) * m_ShardGoalIncrement,
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // A maximum of -1 leaves the goal uncapped. With base 10, increment 5 and maximum 20, level 1
    // costs 15 and level 3 costs 20 rather than 25. The inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    return m_MaxShardGoal == -1
               ? static_cast<int>(goal)
               : static_cast<int>(std::clamp<long long>(goal, 0, std::max(0, m_MaxShardGoal)));
}

int ShardableData::GetShardGoal(int _Level) const {
    if (m_HasScriptedGoals) {
        if (m_ScriptedGoals.empty()) {
            return 0;
        }
        const int last = static_cast<int>(m_ScriptedGoals.size()) - 1;
        // Levels past the list reuse its last goal: with 5, 10, 20, level 7 costs 20.
        return m_ScriptedGoals[static_cast<size_t>(std::clamp(_Level, 0, last))];
    }
    return GetFormulaGoal(_Level);
}

bool ShardableData::CanGiveShards(platform::World& _World, int _Amount, int& _MaxAmount) const {
    const int top = GetMaxLevel();
    if (top == -1) {
        _MaxAmount = 0;
        return false;
    }
    // The goals of the levels still to climb, from the current one's up to the one below the top: the
    // shards that take the item to its top level and no further.
    long long capacity = 0;
    for (int level = GetLevel(_World); level <= top - 2; ++level) {
        capacity += GetShardGoal(level);
    }
    const long long count = GetShardCount(_World);
    // With goals of 15 and 20 still to pay and 8 shards held, 27 more fit, so 30 is refused with
    // _MaxAmount at 27.
    if (count + _Amount <= capacity) {
        _MaxAmount = _Amount;
        return true;
    }
    // This goes negative when the item already holds more than its remaining goals.
    _MaxAmount = static_cast<int>(std::clamp<long long>(capacity - count, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    return false;
}

bool ShardableData::IsUpgradable(platform::World& _World) const {
    return !IsMax(_World) && GetShardCount(_World) >= GetShardGoal(GetLevel(_World));
}

void ShardableData::LevelUp(platform::World& _World) const {
    const int level = GetLevel(_World);
    // Nothing here checks the count, so IsUpgradable has to hold first. Surplus shards carry over:
    // 18 against a goal of 15 leave 3.
    SetShardCount(_World, GetShardCount(_World) - GetShardGoal(level));
    SetLevel(_World, level + 1);
}

bool ShardableData::IsMax(platform::World& _World) const {
    const int top = GetMaxLevel();
    return top != -1 && GetLevel(_World) >= top - 1;
}

}  // namespace game
