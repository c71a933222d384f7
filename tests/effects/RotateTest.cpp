#include "effects/Rotate.h"

#include <gtest/gtest.h>

#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

float TurnOf(const platform::Node* _Node) {
    return platform::SignedAngle({1, 0, 0}, _Node->localRotation() * platform::Vec3{1, 0, 0}, {0, 0, 1});
}

// The target turns about its own depth axis by the speed times the scaled frame time; without a target
// the component's own node turns.
TEST(RotateTest, TurnsItsTargetOnGameTime) {
    test::TestWorld w;
    platform::Node* root = w.Build(R"({"name": "Sign", "children": [{"name": "Arrow"}],
        "components": [{"type": "Rotate", "m_TargetTr": "Arrow", "m_Speed": 90}]})");
    platform::Node* own = w.Build(R"({"name": "Fan", "components": [{"type": "Rotate", "m_Speed": -60}]})");
    w.Step(2, 0.25f);
    EXPECT_NEAR(TurnOf(root->Find("Arrow")), 45.0f, 1e-3f);
    EXPECT_EQ(root->localRotation(), platform::Quat::Identity());
    EXPECT_NEAR(TurnOf(own), -30.0f, 1e-3f);
    w.world().time().SetScale(0.0f);
    w.Step(4, 0.25f);
    EXPECT_NEAR(TurnOf(root->Find("Arrow")), 45.0f, 1e-3f) << "a pause holds it";
    own->GetComponent<Rotate>()->SetSpeed(120.0f);
    w.world().time().SetScale(0.5f);
    w.Step(2, 0.25f);
    EXPECT_NEAR(TurnOf(own), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game
