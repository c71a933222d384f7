#include "effects/Flag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quat.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The signed Euler angle about one axis, in -180..180.
float AngleAbout(const platform::Node* _Bone, int _Axis) {
    const platform::Vec3 euler = _Bone->localRotation().EulerAngles();
    const float angle = _Axis == 0 ? euler.x : (_Axis == 1 ? euler.y : euler.z);
    return angle > 180.0f ? angle - 360.0f : angle;
}

// Three loose bones of one rig, waving in phase (no back offset) with a propag of 0.5: the second bone
// moves half as far as the first and the third a quarter, along the position axis from where it was
// created and in its angle about the rotation axis, frame after frame (never adding up).
TEST(FlagTest, EachBoneSwingsByThePropagOfTheOneBefore) {
    test::TestWorld w;
    platform::Node* flag = w.Build(R"({"name": "Flag", "children": [
        {"name": "B0", "position": [0, 1, 0]}, {"name": "B1", "position": [-0.5, 1, 0]},
        {"name": "B2", "position": [-1, 1, 0.5]}],
        "components": [{"type": "Flag", "m_Rigs": [{"m_Bones": ["B0", "B1", "B2"]}],
          "m_PositionAxis": "Y", "m_RotationAxis": "Z", "m_PositionFactor": 0.5, "m_RotationFactor": 20,
          "m_OndulationFrequency": 3, "m_OndulationBackOffset": 0, "m_TimeFactor": 2, "m_Amplitude": 0.8,
          "m_AmplitudePropag": 0.5}]})");
    const platform::Node* bones[] = {flag->Find("B0"), flag->Find("B1"), flag->Find("B2")};
    const platform::Vec3 start[] = {{0, 1, 0}, {-0.5f, 1, 0}, {-1, 1, 0.5f}};
    ASSERT_EQ(flag->GetComponent<Flag>()->GetRigs()[0].m_StartLocalPos.size(), 3u);
    int moved = 0;
    for (int frame = 0; frame < 40; ++frame) {
        w.Step(1, 0.05f);
        const double t = w.world().time().now();
        const float w0 = 0.8f * static_cast<float>(std::sin(3.0 * t * 2.0));
        const float scale[] = {1.0f, 0.5f, 0.25f};
        for (int i = 0; i < 3; ++i) {
            const platform::Vec3 p = bones[i]->localPosition();
            EXPECT_NEAR(p.y - start[i].y, w0 * scale[i] * 0.5f, 1e-5f) << "bone " << i << " at " << t;
            EXPECT_FLOAT_EQ(p.x, start[i].x);
            EXPECT_FLOAT_EQ(p.z, start[i].z);
            EXPECT_NEAR(AngleAbout(bones[i], 2), w0 * scale[i] * 20.0f, 1e-3f) << "bone " << i << " at " << t;
        }
        moved += std::abs(w0) > 0.4f ? 1 : 0;
    }
    EXPECT_GT(moved, 10) << "the wave swings well away from rest";
}

// Each bone lags the one before by the back offset, on game time: a pause holds the cloth where it is.
// Every rig waves, other axes take the wave just the same, and the Euler angles not waved keep their
// value.
TEST(FlagTest, BonesLagByTheBackOffsetOnGameTime) {
    test::TestWorld w;
    platform::Node* flag = w.Build(R"({"name": "Flag", "children": [
        {"name": "B0"}, {"name": "B1", "position": [1, 0, 0], "rotation": [0, 0, 30]}, {"name": "C0"}],
        "components": [{"type": "Flag", "m_Rigs": [{"m_Bones": ["B0", "B1"]}, {"m_Bones": ["C0"]}],
          "m_PositionAxis": "X", "m_RotationAxis": "Y", "m_PositionFactor": 1, "m_RotationFactor": 10,
          "m_OndulationFrequency": 2, "m_OndulationBackOffset": 0.7, "m_TimeFactor": 1, "m_Amplitude": 1,
          "m_AmplitudePropag": 1.5}]})");
    const platform::Node* b1 = flag->Find("B1");
    const auto expected = [](double _T, int _I) {
        return static_cast<float>(std::pow(1.5, _I) * std::sin(2.0 * (_T - 0.7 * _I)));
    };
    w.Step(7, 0.1f);
    const double t = w.world().time().now();
    EXPECT_NEAR(b1->localPosition().x, 1.0f + expected(t, 1), 1e-5f);
    EXPECT_NEAR(AngleAbout(b1, 1), 10.0f * expected(t, 1), 1e-3f);
    EXPECT_NEAR(AngleAbout(b1, 2), 30.0f, 1e-3f) << "the angle about z is kept";
    EXPECT_NEAR(flag->Find("B0")->localPosition().x, expected(t, 0), 1e-5f);
    EXPECT_NEAR(flag->Find("C0")->localPosition().x, expected(t, 0), 1e-5f) << "every rig waves";
    const platform::Vec3 held = b1->localPosition();
    w.world().time().SetScale(0.0f);
    w.Step(5, 0.1f);
    EXPECT_EQ(b1->localPosition(), held) << "a pause holds it";
}

}  // namespace
}  // namespace game
