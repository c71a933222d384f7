// The line effects bullets and weapons may carry, and the effects that remove themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BulletLine.h"
#include "combat/LaserEffect.h"
#include "combat/MainCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Builds small effect nodes from inline JSON, drives them by direct calls or by stepping time, and
// checks where their nodes end up. Each test has its own TestWorld, so no node or clock carries
// over. The bullet line is read straight after Refresh, with no frame in between, while the laser
// and the self-removing effects need stepped time. Roots that remove themselves are watched
// through a platform::Ref, which turns false once the node is gone.
constexpr const char* kLine = R"({"name": "Line", "scale": [2, 2, 1], "components": [
  {"type": "BulletLine", "m_FromDot": "From:SpriteRenderer", "m_ToDot": "To:SpriteRenderer",
   "m_Renderer": "Bar:SpriteRenderer", "m_PlayerColor": "#3080ffff", "m_EnemyColor": "#ff4040ff"}],
  "children": [
    {"name": "From", "components": [{"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/dot.svg"}]},
    {"name": "To", "components": [{"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/dot.svg"}]},
    {"name": "Bar", "components": [{"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/dot.svg", "m_Size": [1, 0.2]}]}]})";

// The line lies between its two points, turned along them, its dots at the ends, in its side's colour.
TEST(LineEffectsTest, ABulletLineSpansItsTwoPoints) {
    test::TestWorld tw;
    platform::Node* root = tw.Build(kLine);
    auto* line = root->GetComponent<BulletLine>();
    line->Init(false);
    // A vertical line from y 1 to y 7: its middle is (1 + 7) / 2 = 4, where the root must stand,
    // and its length is 6.
    line->Refresh({1, 1, 0}, {1, 7, 0});
    EXPECT_EQ(root->position(), (platform::Vec3{1, 4, 0}));
    EXPECT_NEAR(root->Find("To")->position().y, 7.0f, 1e-4f) << "the dots sit on the points";
    EXPECT_NEAR(root->Find("From")->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(root->Find("Bar")->GetComponent<platform::SpriteRenderer>()->size().x, 3.0f, 1e-4f)
        << "6 units at a scale of 2";
    EXPECT_EQ(root->Find("Bar")->GetComponent<platform::SpriteRenderer>()->color(),
              platform::Color::FromHex("#ff4040ff"));
}

// A laser follows its moving source after every update and fades out, then removes itself.
TEST(LineEffectsTest, ALaserFollowsItsSourceAndFadesAway) {
    test::TestWorld tw;
    platform::Node* source = tw.CreateNode("Source");
    platform::Node* root = tw.Build(R"({"name": "Laser", "components": [
      {"type": "LaserEffect", "m_ToDot": "To:SpriteRenderer", "m_Renderer": "Beam:SpriteRenderer",
       "m_Duration": 0.5, "m_AlphaCurve": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}],
      "children": [
        {"name": "To", "components": [{"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/dot.svg"}]},
        {"name": "Beam", "components": [{"type": "SpriteRenderer", "m_Sprite": "@sprites/fx/dot.svg", "m_Size": [1, 0.2]}]}]})");
    // The laser destroys its own node, so the last check asks this Ref; the raw root pointer may
    // only be used while the laser is alive.
    const platform::Ref<platform::Node> laser = root;
    auto* effect = root->GetComponent<LaserEffect>();
    // Play places the laser at once: halfway between the source at the origin and the target at x
    // 4 is x 2.
    effect->Play(source, {4, 0, 0});
    EXPECT_EQ(root->position(), (platform::Vec3{2, 0, 0}));
    // Only the source moves. The target stays at (4, 0, 0), so the middle becomes (2, 2, 0) and
    // the far dot keeps its x of 4.
    source->SetPosition({0, 4, 0});
    // Enough frames for the alpha to drop below 1, yet short of the 0.5 duration, since root is
    // still read below.
    tw.Step(6);
    EXPECT_NEAR(root->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(root->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(root->Find("To")->position().x, 4.0f, 1e-3f);
    EXPECT_LT(root->Find("Beam")->GetComponent<platform::SpriteRenderer>()->color().a, 1.0f);
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(laser) << "faded and gone";
}

// A fight effect rides with the main camera; both kinds of effect remove themselves after their delay.
TEST(LineEffectsTest, EffectsRemoveThemselvesAndFightEffectsRideWithTheCamera) {
    test::TestWorld tw;
    platform::Node* camera =
        tw.Build(R"({"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "MainCamera"}]})");
    const platform::Ref<platform::Node> fight = tw.Build(
        R"({"name": "Flash", "position": [3, 0, 0], "components": [{"type": "FightFX", "m_Delay": 0.5}]})");
    const platform::Ref<platform::Node> local =
        tw.Build(R"({"name": "Spark", "components": [{"type": "SelfDestroy", "m_Delay": 0.25}]})");
    ASSERT_NE(MainCamera::Instance(tw.world()), nullptr);
    EXPECT_EQ(fight->parent(), camera);
    EXPECT_EQ(fight->position(), (platform::Vec3{3, 0, 0})) << "keeps its place";
    // No step follows: as a child, the flash moves with its parent at once, 3 + 10 = 13.
    camera->SetPosition({10, 0, 0});
    EXPECT_EQ(fight->position(), (platform::Vec3{13, 0, 0}));
    // 0.3 seconds is past the spark's delay of 0.25 but short of the flash's 0.5; the second 0.3
    // makes 0.6 and ends the flash too.
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(local);
    EXPECT_TRUE(fight);
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(fight);
}

}  // namespace
}  // namespace game
