#include "ai/AIManager.h"

#include <gtest/gtest.h>

#include "progression/SaveManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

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
        SaveManager::Instance()->SetBalancingLevel("EnemyLevel", c.stored);
        EXPECT_EQ(AIManager::Instance()->GetEnemyLevel(c.player), c.enemy) << c.stored << " / " << c.player;
    }
}

TEST(AIManagerTest, AnAbsentLevelReadsItsDefaultUnclamped) {
    test::TestWorld world;
    world.Build(R"({"name": "Managers", "components": [{"type": "SaveManager"},
        {"type": "AIManager", "m_EnemyLevel": {"m_SaveKey": "EnemyLevel", "m_DefaultValue": 1.5}}]})");
    EXPECT_TRUE(world.Logged("Load AI with : Enemy level = 1.5 | Shardable level 0.5 | Behaviour level 0.5"));
}

}  // namespace
}  // namespace game
