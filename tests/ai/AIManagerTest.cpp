#include "ai/AIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/EnemyTruck.h"
#include "combat/WeaponSlot.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/store/KeyValueStore.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "support/ContentCopy.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kLevels = R"(
    "m_EnemyLevel": {"m_SaveKey": "EnemyLevel", "m_LevelRange": [0, 5]},
    "m_ShardableLevel": {"m_SaveKey": "ShardableLevel", "m_WinOffset": 0.25, "m_LoseOffset": -0.5},
    "m_BehaviourLevel": {"m_SaveKey": "BehaviourLevel", "m_DefaultValue": 1.5, "m_LevelRange": [-1, 2],
                         "m_WinOffset": 1, "m_LoseOffset": -1},
    "m_WinStreakGracePeriod": 2)";

// A catalogue of weapons with these top levels, the first `_StartCount` unlocked at start (so on the
// player's deck of a fresh save) and the rest unlocked at level 1, and managers over it; the match is
// not started, so the opponent's level is 0.
class OpponentWorld {
public:
    OpponentWorld(const std::vector<int>& _MaxLevels, size_t _StartCount) {
        std::filesystem::create_directories(m_Temp / "content/Weapons");
        for (size_t i = 0; i < _MaxLevels.size(); ++i) {
            const json weapon = {{"type", "WeaponData"},
                                 {"m_Key", "w" + std::to_string(i)},
                                 {"m_UnlockAtStart", i < _StartCount},
                                 {"m_UnlockLevel", 1},
                                 {"m_MaxLevel", _MaxLevels[i]}};
            std::ofstream(m_Temp / "content/Weapons" / ("w" + std::to_string(i) + ".json")) << weapon.dump();
        }
        m_World =
            std::make_unique<test::TestWorld>(test::TestWorld::Options{.contentDir = m_Temp / "content"});
    }
    void Build() {
        m_World->Build(std::string(R"({"name": "Managers", "components": [{"type": "SaveManager"},
            {"type": "GameManager"}, {"type": "WeaponManager"}, {"type": "AIManager", )") +
                       kLevels + "}]}");
    }
    platform::KeyValueStore& store() { return m_World->world().store(); }
    platform::World& world() { return m_World->world(); }
    std::vector<WeaponData*> Deck() {
        GameManager::Instance(m_World->world())->onGameLoaded.Raise();
        return WeaponManager::Instance(m_World->world())->GetEnemyDeck();
    }

private:
    test::TempDir m_Temp;
    std::unique_ptr<test::TestWorld> m_World;
};

// The opponent's level stays within two of the player's, by the stored balancing level, never below 0.
TEST(AIManagerTest, EnemyLevelFollowsTheBalancingLevel) {
    struct Case {
        float stored;
        int player;
        int enemy;
    };
    const Case cases[] = {
        {0.0f, 0, 0}, {0.0f, 5, 3}, {0.625f, 5, 5}, {0.875f, 5, 7}, {1.0f, 5, 7}, {3.0f, 5, 7},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        world.Build(R"({"name": "Managers", "components": [{"type": "SaveManager"},
            {"type": "AIManager", "m_EnemyLevel": {"m_SaveKey": "EnemyLevel", "m_LevelRange": [0, 5]}}]})");
        SaveManager::Instance(world.world())->SetBalancingLevel("EnemyLevel", c.stored);
        EXPECT_EQ(AIManager::Instance(world.world())->GetEnemyLevel(c.player), c.enemy)
            << c.stored << " / " << c.player;
    }
}

TEST(AIManagerTest, AnAbsentLevelReadsItsDefaultUnclampedAndAStoredOneClamped) {
    test::TestWorld world;
    world.world().store().SetFloat("BalancingLevel_ShardableLevel", 4.0f);
    world.Build(std::string(R"({"name": "Managers", "components": [{"type": "SaveManager"},
        {"type": "AIManager", )") +
                kLevels + "}]}");
    EXPECT_TRUE(world.Logged("Load AI with : Enemy level = 0.5 | Shardable level 1 | Behaviour level 1.5"));
}

// Budget = the player's deck levels + round(t x 4n - 2n), spread in whole rounds while more than half
// is left, the rest one level at a time.
TEST(AIManagerTest, TheOpponentDeckSpreadsALevelBudgetOverItsWeapons) {
    struct Case {
        std::vector<int> maxLevels;
        size_t startCount;
        std::vector<int> playerLevels;  // stored levels of the start weapons (the player's deck)
        float shardable;
        int sum, min;             // of the drawn weapons' enemy levels (min: at least)
        std::vector<int> sorted;  // when the spread is fixed
    };
    const Case cases[] = {
        {{9, 9, 9}, 3, {2, 1, 1}, 0.5f, 4, 1, {1, 1, 2}},  // T = 4, H = 2: one round, then one single
        {{9, 9, 9}, 3, {0, 0, 0}, 1.0f, 6, 1, {}},         // T = 6, H = 3: one round, then 3 singles
        {{9, 9, 9}, 3, {3, 3, 3}, 0.0f, 3, 1, {1, 1, 1}},  // T = 9 - 6 = 3 = n, H = 1: one round
        {{9, 9, 9}, 3, {1, 0, 0}, 0.0f, 0, 0, {0, 0, 0}},  // a budget below 0 leaves everyone at 0
        {{1, 1, 1}, 3, {4, 4, 4}, 1.0f, 0, 0, {0, 0, 0}},  // one level each: every raise is lost
        {{9, 9}, 2, {3, 2}, 0.375f, 4, 1, {}},             // n = 2: offset round(3 - 4) = -1, T = 4
    };
    for (const Case& c : cases) {
        OpponentWorld world(c.maxLevels, c.startCount);
        for (size_t i = 0; i < c.playerLevels.size(); ++i) {
            world.store().SetInt("w" + std::to_string(i) + "_Level", c.playerLevels[i]);
        }
        world.store().SetFloat("BalancingLevel_ShardableLevel", c.shardable);
        world.Build();
        std::vector<int> levels;
        for (const WeaponData* weapon : world.Deck()) {
            levels.push_back(AIManager::Instance(world.world())->GetEnemyWeaponLevel(*weapon));
        }
        ASSERT_EQ(levels.size(), c.maxLevels.size());
        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(std::accumulate(levels.begin(), levels.end(), 0), c.sum) << c.shardable;
        EXPECT_GE(levels.front(), c.min) << c.shardable;
        if (!c.sorted.empty()) {
            EXPECT_EQ(levels, c.sorted) << c.shardable;
        }
    }
}

TEST(AIManagerTest, TwoSingleRaisesMayLandOnOneWeapon) {
    // T = 2 < n = 3: every level goes to a random weapon; over many decks both spreads appear.
    bool twoOnOne = false;
    bool twoWeapons = false;
    for (int run = 0; run < 40 && !(twoOnOne && twoWeapons); ++run) {
        OpponentWorld world({9, 9, 9}, 3);
        world.store().SetInt("w0_Level", 2);
        world.Build();
        world.store().SetFloat("BalancingLevel_ShardableLevel", 0.5f);
        for (int draw = 0; draw < 10; ++draw) {
            std::vector<int> levels;
            for (const WeaponData* weapon : world.Deck()) {
                levels.push_back(AIManager::Instance(world.world())->GetEnemyWeaponLevel(*weapon));
            }
            std::sort(levels.begin(), levels.end());
            twoOnOne = twoOnOne || levels == std::vector<int>{0, 0, 2};
            twoWeapons = twoWeapons || levels == std::vector<int>{0, 1, 1};
            ASSERT_TRUE(levels == (std::vector<int>{0, 0, 2}) || levels == (std::vector<int>{0, 1, 1}));
        }
    }
    EXPECT_TRUE(twoOnOne);
    EXPECT_TRUE(twoWeapons);
}

TEST(AIManagerTest, TheDeckDrawsDistinctWeaponsFromThoseTheOpponentsLevelAllows) {
    // Level 0: only the start weapon; the others unlock at level 1.
    OpponentWorld world({9, 9, 9, 9}, 1);
    world.Build();
    const std::vector<WeaponData*> deck = world.Deck();
    ASSERT_EQ(deck.size(), 1u);
    EXPECT_EQ(deck[0]->m_Key, "w0");
}

// The balancing moves by the match's result after the grace period only, and is flushed then.
TEST(AIManagerTest, BalancingMovesAfterTheGracePeriodAndIsFlushed) {
    struct Case {
        int wins;
        bool won;
        bool moved;
        float shardable, behaviour;
    };
    const Case cases[] = {
        {1, false, false, 0, 0},
        {1, true, false, 0, 0},
        {2, true, true, 0.75f, 2.0f},  // 0.5 + 0.25; 1.5 + 1 clamped to 2
        {5, false, true, 0.0f, 0.5f},  // 0.5 - 0.5; 1.5 - 1
    };
    for (const Case& c : cases) {
        OpponentWorld world({9}, 1);
        world.store().SetInt("RunCount", c.wins);
        world.store().SetInt("WinCount", c.wins);
        world.Build();
        EXPECT_EQ(AIManager::Instance(world.world())->IsWinStreakGracePeriod(), !c.moved);
        GameManager::Instance(world.world())->onGameFinished.Raise(c.won);
        const platform::KeyValueStore onDisk(world.store().file());
        EXPECT_EQ(onDisk.HasKey("BalancingLevel_EnemyLevel"), c.moved) << c.wins;
        EXPECT_EQ(world.store().HasKey("BalancingLevel_ShardableLevel"), c.moved) << c.wins;
        if (c.moved) {
            EXPECT_FLOAT_EQ(onDisk.GetFloat("BalancingLevel_EnemyLevel", -1), 0.5f);  // no offsets
            EXPECT_FLOAT_EQ(onDisk.GetFloat("BalancingLevel_ShardableLevel", -1), c.shardable);
            EXPECT_FLOAT_EQ(onDisk.GetFloat("BalancingLevel_BehaviourLevel", -1), c.behaviour);
        }
    }
}

// The first match of a fresh save, with the opponent's tables of the test: blocks bought with the
// simulated coins, a share of them used, each giving the table's units to random armed slots.
TEST(AIManagerTest, EveryRoundSetupTurnsBoughtBlocksIntoUnitsOnArmedSlots) {
    struct Case {
        float behaviour;
        std::vector<int> rounds;
        std::vector<int> totals;  // sum of the opponent's block counts after each round
        std::vector<int> used;    // "Post Block Unit Count" of each round
    };
    const Case cases[] = {
        {0.0f, {0, 1}, {2, 4}, {2, 2}},  // round(0.5 x 4) = 2, round(0.5 x 5) = round(2.5) = 2; 1 unit each
        {1.0f, {0, 1, 7}, {4, 14, 29}, {4, 5, 5}},  // 1, 2, then the last row's 3 units per block
        {0.5f, {0, 1}, {3, 11}, {3, 4}},  // round(0.75 x 4) = 3 x 1, then round(3.75) = 4 x round(1.5)
    };
    for (const Case& c : cases) {
        const test::ContentCopy content;
        content.Edit("scenes/Game.json", [](json& d) {
            json& ai =
                test::ContentCopy::Component(test::ContentCopy::SceneNode(d, "AIManager"), "AIManager");
            ai["m_UnitUsePercentRange"] = {0.5, 1.0};
            ai["m_ThreeWeaponBlockUnitUse"] = {{1, 1}, {1, 2}, {3, 3}};
        });
        test::TestWorld world(test::TestWorld::Options{.contentDir = content.dir()});
        world.world().store().SetFloat("BalancingLevel_BehaviourLevel", c.behaviour);
        ASSERT_TRUE(world.LoadScene("Game"));
        world.Step();
        const EnemyTruck* truck = GameManager::Instance(world.world())->GetEnemyTruck();
        ASSERT_NE(truck, nullptr);
        for (size_t i = 0; i < c.rounds.size(); ++i) {
            if (c.rounds[i] > 0) {
                GameManager::Instance(world.world())->onRoundSetupStarted.Raise(c.rounds[i]);
            }
            int total = 0;
            for (const auto& slot : truck->GetWeaponSlots()) {
                EXPECT_TRUE(slot->IsBusy());
                total += slot->GetEnemyBlockCount();
            }
            EXPECT_EQ(total, c.totals[i]) << c.behaviour << " round " << c.rounds[i];
            EXPECT_TRUE(world.Logged("Post Block Unit Count : " + std::to_string(c.used[i])));
        }
        EXPECT_TRUE(world.Logged("Pre Block Unit Count : 4"));
    }
}

}  // namespace
}  // namespace game
