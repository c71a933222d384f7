#include "effects/BonusEffect.h"

#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The shipped bonus rises from where it is played to its offset above, on game time (a pause holds it),
// ends exactly at the top and then destroys itself.
TEST(BonusEffectTest, RisesToTheTopThenGoes) {
    test::TestWorld w;
    platform::Node* bonus = w.Build(R"({"name": "Bonus", "components": [
        {"type": "BonusEffect", "m_Offset": 2, "m_Duration": 0.5, "m_Curve": "linear"}]})");
    platform::Ref<platform::Node> alive(bonus);
    const platform::Vec3 from{3, 1, -0.5f};
    bonus->GetComponent<BonusEffect>()->Play(from);
    EXPECT_NEAR(bonus->position().y, 1.0f, 1e-5f) << "a first step in the frame it starts (no time yet)";
    w.Step(2, 0.125f);
    EXPECT_NEAR(bonus->position().y, 2.0f, 1e-5f) << "half way after half the duration";
    w.world().time().SetScale(0.0f);
    w.Step(5, 0.125f);
    EXPECT_NEAR(bonus->position().y, 2.0f, 1e-5f) << "a pause holds it";
    w.world().time().SetScale(1.0f);
    w.Step(2, 0.125f);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(bonus->position().y, 3.0f, 1e-5f) << "at the top on the last step";
    EXPECT_FLOAT_EQ(bonus->position().x, 3.0f);
    EXPECT_FLOAT_EQ(bonus->position().z, -0.5f);
    w.Step(1, 0.125f);
    EXPECT_FALSE(alive) << "gone once the rise is over";
}

// The prefab a designer uses: it rises and goes within its own duration.
TEST(BonusEffectTest, TheShippedPrefabRisesAndGoes) {
    test::TestWorld w;
    platform::Node* bonus = w.Instantiate("prefabs/fx/bonus");
    platform::Ref<platform::Node> alive(bonus);
    bonus->GetComponent<BonusEffect>()->Play({0, 2, 0});
    w.StepSeconds(0.3f);
    EXPECT_GT(bonus->position().y, 2.2f);
    w.StepSeconds(2.0f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
