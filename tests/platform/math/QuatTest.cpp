/*
 * Checks rotations by reaching the same result along independent routes: Euler angles against
 * products of single-axis turns, rotated vectors against known directions, blends against their
 * end points. Angles are in degrees. Results are compared within a tolerance, either as
 * quaternions or by what they do to a vector, because float trigonometry does not give exact
 * values.
 */
#include "platform/math/Quat.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuatTest, ZRotationIsCounterClockwiseOnScreen) {
    ExpectVecNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectVecNear(Quat::AngleAxis(90, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectVecNear(Quat::Euler(90, 0, 0) * Vec3{0, 1, 0}, {0, 0, 1});
    ExpectVecNear(Quat::Euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
    const Quat q = Quat::Euler(30, 40, 50);
    const Quat composed =
        Quat::AngleAxis(40, {0, 1, 0}) * Quat::AngleAxis(30, {1, 0, 0}) * Quat::AngleAxis(50, {0, 0, 1});
    EXPECT_TRUE(ApproxEqual(q, composed));
    const Vec3 v{0.3f, -1.2f, 2.0f};
    // The rightmost factor acts on the vector first, so v turns 50 degrees about z, then 30 about
    // x, then 40 about y.
    ExpectVecNear(q * v, Quat::AngleAxis(40, {0, 1, 0}) *
                             (Quat::AngleAxis(30, {1, 0, 0}) * (Quat::AngleAxis(50, {0, 0, 1}) * v)));
}

TEST(QuatTest, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0},      {0, 0, 45},  {0, 0, 270},     {10, 20, 30},
                          {80, 170, 350}, {300, 5, 1}, {89.9f, 10, 20}, {-30, -40, -50}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        const Vec3 back = q.EulerAngles();
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.x, 360.0f);
        // Rotations are compared rather than angles, since several Euler triples describe one
        // turn: an x of -30 has to come back in [0, 360), so the triples themselves cannot match.
        EXPECT_TRUE(ApproxEqual(Quat::Euler(back), q, 1e-5f)) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVecNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectVecNear(Quat::Euler(0, 0, -90).EulerAngles(), {0, 0, 270}, 1e-3f);
    // Straight up: y and z share an axis; the rotation still survives.
    const Quat gimbal = Quat::Euler(90, 30, 20);
    EXPECT_TRUE(ApproxEqual(Quat::Euler(gimbal.EulerAngles()), gimbal, 1e-5f));
}

TEST(QuatTest, InverseUndoesAndProductComposes) {
    const Quat q = Quat::Euler(12, 34, 56);
    const Vec3 v{1, 2, 3};
    ExpectVecNear(q.Inverse() * (q * v), v);
    EXPECT_TRUE(ApproxEqual(q * q.Inverse(), Quat::Identity()));
    const Quat a = Quat::AngleAxis(30, {0, 0, 1});
    EXPECT_TRUE(ApproxEqual(a * a * a, Quat::AngleAxis(90, {0, 0, 1})));
    // A zero axis gives no direction to turn about, and the result is the identity.
    EXPECT_TRUE(ApproxEqual(Quat::AngleAxis(45, {0, 0, 0}), Quat::Identity()));
}

TEST(QuatTest, LerpTakesTheShortArcAndStaysUnit) {
    const Quat a = Quat::Euler(0, 0, 10);
    const Quat b = Quat::Euler(0, 0, 350);  // 20 degrees away the short way
    const Quat mid = Quat::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Dot(mid, mid), 1.0f, 1e-6f);
    // 350 is the same turn as -10, so halfway from 10 is 0 and +x stays put; the long way round
    // would pass through 180 and give -x.
    ExpectVecNear(mid * Vec3{1, 0, 0}, {1, 0, 0});
    // -b is the same rotation as b: the result must not depend on the sign.
    EXPECT_TRUE(ApproxEqual(Quat::Lerp(a, Quat{-b.x, -b.y, -b.z, -b.w}, 0.5f), mid));
    // t = 5 is held at 1, which lands on b instead of overshooting it.
    EXPECT_TRUE(ApproxEqual(Quat::Lerp(a, b, 5.0f), b));
    EXPECT_NEAR(Angle(Quat::Slerp(Quat::Identity(), Quat::Euler(0, 0, 90), 0.5f), Quat::Identity()), 45.0f,
                1e-3f);
}

}  // namespace
}  // namespace platform
