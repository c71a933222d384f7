/*
 * Checks curve evaluation against values worked out by hand. A curve is a list of keys sorted by
 * time, each given as time, value, incoming slope and outgoing slope. Evaluation finds the two
 * keys around a time and blends them with a cubic that uses the left key's outgoing and the right
 * key's incoming slope. Outside the keys the nearest end value holds.
 */
#include "platform/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(CurveTest, LinearRisesStraightAndHoldsItsEnds) {
    const Curve c = Curve::Linear();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(c.Evaluate(t), t, 1e-6f) << "t=" << t;
    }
    EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(7.0f), 1.0f);
}

TEST(CurveTest, LinearOverAnyRangeUsesTheSlopeAsTangents) {
    // The arguments are start time, start value, end time and end value. The slope is 10 / 2 = 5,
    // so time 2.5 gives 10 + 0.5 * 5 = 12.5.
    const Curve c = Curve::Linear(2.0f, 10.0f, 4.0f, 20.0f);
    EXPECT_NEAR(c.Evaluate(3.0f), 15.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.5f), 12.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 20.0f);
}

TEST(CurveTest, EaseInOutIsSmoothstep) {
    const Curve c = Curve::EaseInOut();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(c.Evaluate(t), t * t * (3.0f - 2.0f * t), 1e-6f) << "t=" << t;
    }
    // Flat at both ends: tiny steps near the keys barely move it.
    EXPECT_LT(c.Evaluate(0.01f), 0.001f);
    EXPECT_GT(c.Evaluate(0.99f), 0.999f);
}

TEST(CurveTest, TangentsShapeTheSegment) {
    // Both keys at value 0 with slopes 1 in and out: h10*dt*1 + h11*dt*1 = s(1-s)^2 - s^2(1-s).
    const Curve c({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f, 0.0f}});
    // The segment is 2 long, so time 0.5 is a quarter of the way in. The result is 2 * (0.140625 -
    // 0.046875) = 0.1875. The slopes must be scaled by the segment's length, or the factor 2 would
    // be missing.
    const float s = 0.25f;
    EXPECT_NEAR(c.Evaluate(0.5f), 2.0f * (s * (1 - s) * (1 - s) - s * s * (1 - s)), 1e-6f);
    EXPECT_GT(c.Evaluate(0.5f), 0.0f);
    EXPECT_LT(c.Evaluate(1.5f), 0.0f);
    // Halfway along, the two slope terms are equal and cancel out.
    EXPECT_NEAR(c.Evaluate(1.0f), 0.0f, 1e-6f);
}

TEST(CurveTest, ThreeKeysPassThroughEveryKey) {
    // The constructor sorts the keys, which evaluation depends on to find the right segment.
    Curve c({{1.0f, 5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 3.0f, 3.0f}});  // unsorted
    EXPECT_FLOAT_EQ(c.keys.front().time, 0.0f);
    EXPECT_NEAR(c.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 2.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(1.0f), 5.0f, 1e-6f);
    // Values between keys stay on the right segment.
    EXPECT_GT(c.Evaluate(0.75f), 2.0f);
    EXPECT_LT(c.Evaluate(0.75f), 5.0f);
}

TEST(CurveTest, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve c({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    // The left value holds right up to the next key, and at that key's time its own value takes
    // over. Blending with an infinite slope would not give a finite number.
    EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 3.0f);
}

TEST(CurveTest, DegenerateCurves) {
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0.0f);
    // A single key gives its value at any time; its slopes of 9 have no effect, as there is no
    // segment to shape.
    EXPECT_FLOAT_EQ(Curve({{0.3f, 4.0f, 9.0f, 9.0f}}).Evaluate(0.9f), 4.0f);
    EXPECT_FLOAT_EQ(Curve::Constant(0.7f).Evaluate(0.4f), 0.7f);
    // A time that is not a number gives 0 here instead of passing the NaN on.
    EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Two keys at one time: a jump, not a division by zero.
    const Curve jump({{0.0f, 0.0f, 0.0f, 0.0f},
                      {0.5f, 1.0f, 0.0f, 0.0f},
                      {0.5f, 2.0f, 0.0f, 0.0f},
                      {1.0f, 2.0f, 0.0f, 0.0f}});
    // Time 0.75 lies after the jump, between the second key at 0.5 and the last one, both of value
    // 2.
    EXPECT_FLOAT_EQ(jump.Evaluate(0.75f), 2.0f);
}

TEST(CurveTest, AddKeyKeepsTimeOrder) {
    Curve c;
    // Keys are added out of order on purpose: 0 has to go in front of 1, and 0.5 between them.
    c.AddKey({1.0f, 1.0f, 0.0f, 0.0f});
    c.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    c.AddKey({0.5f, 0.5f, 0.0f, 0.0f});
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(c.keys[2].time, 1.0f);
}

TEST(CurveTest, Shorthands) {
    EXPECT_NEAR(Curve::FromShorthand("linear")->Evaluate(0.3f), 0.3f, 1e-6f);
    // Smoothstep at 0.25 is 0.0625 * (3 - 0.5) = 0.15625.
    EXPECT_NEAR(Curve::FromShorthand("easeInOut")->Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(Curve::FromShorthand("constant1")->Evaluate(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(Curve::FromShorthand("constant-0.5")->Evaluate(0.2f), -0.5f);
    // The rejected texts cover a missing number, characters before or after it, values that are
    // not finite, and wrong case.
    for (const char* bad :
         {"", "constant", "constantx", "constant1x", "constant inf", "constantnan", "Linear"}) {
        EXPECT_FALSE(Curve::FromShorthand(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace platform
