/*
 * Pins down the edge behaviour of the small value helpers: rounding, angles, noise, colours, grid
 * cells and scalar interpolation. Each test stands alone and shares no state with the others. Most
 * are tables of inputs and expected results; the noise test instead samples a long slanted line
 * and checks properties that hold along it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/math/Angles.h"
#include "platform/math/Color.h"
#include "platform/math/Noise.h"
#include "platform/math/Rounding.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec2Int.h"

namespace platform {
namespace {

TEST(RoundingTest, HalvesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and the same holds below zero.
    // 2.4999 and 2.5001 are not ties and go to the nearest integer. 1e9 is exactly representable
    // as a float, so its result must be exact too.
    const Case cases[] = {{0.0f, 0},    {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                          {-0.5f, 0},   {-1.5f, -2}, {-2.5f, -2}, {-3.5f, -4}, {2.4999f, 2},
                          {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7},   {-7.0f, -7}, {1e9f, 1000000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    }
}

TEST(RoundingTest, OutOfRangeSaturatesAndNanIsZero) {
    // Converting a float outside the int range is undefined in C++, so the function has to catch
    // these values before any cast.
    EXPECT_EQ(RoundHalfEven(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(AnglesTest, SignedAngleAboutDepthAxisIsCounterClockwisePositive) {
    const Vec3 right{1, 0, 0};
    const Vec3 up{0, 1, 0};
    const Vec3 depth{0, 0, 1};
    struct Case {
        Vec3 from, to, axis;
        float deg;
    };
    // The sign comes from which side of the turn the axis lies on, the size from the angle alone.
    // In the fifth case the target dips 0.001 below -x, about 0.06 degrees past the half turn, so
    // the answer flips from nearly 180 to -179.94.
    const Case cases[] = {
        {right, up, depth, 90.0f},             // right to up turns counter-clockwise on screen
        {up, right, depth, -90.0f},            // and back is clockwise
        {right, up, -depth, -90.0f},           // seen from the other side the sign flips
        {right, Vec3{1, 1, 0}, depth, 45.0f},  // lengths do not matter
        {right, Vec3{-1, -1e-3f, 0}, depth, -179.94f},
        {right, right * 3.0f, depth, 0.0f},
        {right, Vec3{0, 0, 0}, depth, 0.0f},                   // no direction: 0
        {Vec3{1e-8f, 0, 0}, Vec3{0, 1e-8f, 0}, depth, 0.0f},   // product of lengths below 1e-15
        {Vec3{1e-7f, 0, 0}, Vec3{0, 1e-7f, 0}, depth, 90.0f},  // just above it: a real angle
        {right, up, Vec3{1, 0, 0}, 90.0f},                     // axis perpendicular to the cross: not negated
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.deg, 0.01f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
    // Angle takes no axis and so has no sign: opposite directions give 180.
    EXPECT_NEAR(Angle(right, -right), 180.0f, 1e-4f);
}

TEST(NoiseTest, SmoothDeterministicAndInRange) {
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float x = static_cast<float>(i) * 0.137f - 200.0f;
        const float y = static_cast<float>(i) * 0.071f + 13.3f;
        const float n = Perlin2D(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Perlin2D(x, y));
        // Smooth: a small step moves the value a little.
        EXPECT_LT(std::fabs(Perlin2D(x + 0.001f, y) - n), 0.01f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    // Not a constant: the samples spread over much of the range.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    // Whole-number coordinates are lattice points, where gradient noise contributes nothing and
    // the result sits at the middle of the 0 to 1 range.
    EXPECT_FLOAT_EQ(Perlin2D(3.0f, -5.0f), 0.5f);
    EXPECT_FLOAT_EQ(Perlin2D(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
}

TEST(ColorTest, FromHex) {
    const auto c = Color::FromHex("#ff8000");
    ASSERT_TRUE(c.has_value());
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_NEAR(c->g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c->b, 0.0f);
    EXPECT_FLOAT_EQ(c->a, 1.0f);
    // The leading # is optional, and a fourth pair of digits sets alpha; with six digits alpha is
    // 1.
    EXPECT_NEAR(Color::FromHex("00FF0080")->a, 128.0f / 255.0f, 1e-6f);
    // Only six or eight digits are accepted, so the list has 0, 3, 5, 7 and 10 of them, plus a
    // six-digit string with letters that are not hex.
    for (const char* bad : {"", "#", "#fff", "#ff800", "#ff80000", "#gg0000", "#ff0000ff00"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
    EXPECT_EQ(Color::FromHex("#12abCD7f")->ToHex(), "#12abcd7f");
    // Channels are clamped before conversion: 2 becomes ff and -1 becomes 00. 0.5 * 255 = 127.5
    // rounds up to 128, which is 80.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}.ToHex()), "#ff0080ff");
}

TEST(ColorTest, LerpClampsT) {
    const Color mid = Color::Lerp(Color::Black(), Color::White(), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
}

TEST(Vec2IntTest, HashesDistinctCellsApart) {
    std::unordered_set<Vec2Int> cells;
    for (int x = -20; x < 20; ++x) {
        for (int y = -20; y < 20; ++y) {
            cells.insert({x, y});
        }
    }
    // 40 values of x times 40 of y; the loops stop at 19, which is why {20, 0} is absent below.
    EXPECT_EQ(cells.size(), 1600u);
    EXPECT_TRUE(cells.contains({-3, 7}));
    EXPECT_FALSE(cells.contains({20, 0}));
}

TEST(ScalarTest, Helpers) {
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // A full step would reach 1.2, so the move stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -1.0f, 0.3f), -0.3f);
    // Negative input wraps upwards, -0.5 + 2 = 1.5, where a plain fmod would keep the sign.
    EXPECT_NEAR(Repeat(-0.5f, 2.0f), 1.5f, 1e-6f);
    // Going up to 2 uses two of the three units, and the last one comes back down to 1.
    EXPECT_NEAR(PingPong(3.0f, 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
}

}  // namespace
}  // namespace platform
