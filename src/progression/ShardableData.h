#pragma once

#include <string>
#include <vector>

#include "platform/content/DataAsset.h"

namespace platform {
class FieldVisitor;
class Sprite;
class World;
}  // namespace platform

namespace game {

// An upgradeable item: a level counted from 0 and shards collected towards the next one. Reaching the
// goal of the current level allows a level-up, which uses that goal up. The rules live in the asset;
// the level and the shard count are stored per player (key + "_Level", key + "_ShardCount") in the save of
// the World asked, so one asset serves every World that loads it; nothing here writes into the asset.
class ShardableData : public platform::DataAsset {
public:
    void Fields(platform::FieldVisitor& f) override;
    // Scripted goals need at least one entry; every goal a level-up can ask for must be positive.
    void Validate(platform::ContentErrors& errors) override;

    int GetLevel(platform::World& _World) const;
    virtual void SetLevel(platform::World& _World, int _Level) const;
    int GetShardCount(platform::World& _World) const;
    void SetShardCount(platform::World& _World, int _ShardCount) const;
    // Reads the stored level and shards, which puts a bad stored value right (SaveManager says how).
    void CheckSaved(platform::World& _World) const;

    // Shards needed to leave `_Level`: the scripted goal (the last one serves every higher level), or
    // base + level x increment, capped unless the cap is -1.
    int GetShardGoal(int _Level) const;
    int GetShardGoal(platform::World& _World) const { return GetShardGoal(GetLevel(_World)); }

    // Whether `_Amount` more shards fit; `_MaxAmount` is what still fits (all of it when they do). What
    // fits is the sum of the goals of the levels still to climb, from the current level's on.
    virtual bool CanGiveShards(platform::World& _World, int _Amount, int& _MaxAmount) const;
    bool CanGiveShards(platform::World& _World, int _Amount) const {
        int unused = 0;
        return CanGiveShards(_World, _Amount, unused);
    }
    virtual bool IsUnlocked(platform::World& _World) const = 0;
    virtual void Unlock(platform::World& _World) const = 0;
    // Enough shards for the current level's goal, below the top level.
    virtual bool IsUpgradable(platform::World& _World) const;
    // Uses up the current goal and climbs one level; callers test IsUpgradable first.
    virtual void LevelUp(platform::World& _World) const;
    // At the top level; never for an item without a top (-1).
    bool IsMax(platform::World& _World) const;

    std::string m_Key;
    std::string m_DisplayName;
    const platform::Sprite* m_Icon = nullptr;
    int m_BaseShardGoal = 10;
    int m_ShardGoalIncrement = 0;
    int m_MaxShardGoal = -1;
    bool m_HasScriptedGoals = false;
    std::vector<int> m_ScriptedGoals;

protected:
    // Number of levels; -1 means no top.
    virtual int GetMaxLevel() const = 0;

private:
    // The formula's goal of a level, ignoring scripted goals.
    int GetFormulaGoal(int _Level) const;
};

}  // namespace game
