/*
 * Checks a seeded generator: equal seeds must replay equal sequences, and ranges must keep to
 * their bounds. Integer ranges leave out the top value, while float ranges may touch both ends.
 * Bounds are checked draw by draw and coverage over thousands of draws, with fixed seeds so that a
 * run can be repeated.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> sa;
    std::vector<int> sc;
    for (int i = 0; i < 50; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        EXPECT_EQ(a.Value(), b.Value());
        sa.push_back(va);
        sc.push_back(c.Range(0, 1000));
        // Draws a value here too, so that c advances call for call with a and only the seed sets
        // the two sequences apart.
        c.Value();
    }
    EXPECT_NE(sa, sc);
    a.Seed(42);
    // sa[0] was the first draw after seeding with 42, so reseeding has to start over from there.
    EXPECT_EQ(a.Range(0, 1000), sa[0]);
}

TEST(RandomTest, IntRangeExcludesTheTopAndCoversTheRest) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int n = r.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        ++seen[n];
    }
    EXPECT_EQ(seen.size(), 5u);
    for (const auto& [value, count] : seen) {
        EXPECT_GT(count, 450) << value;  // 600 expected each
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    // With the top at or below the bottom there is nothing to pick from, and the first argument
    // comes back.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(4, 5), 4);
    // The full int span does not overflow.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
    Random r(9);
    float lo = 10.0f;
    float hi = -10.0f;
    for (int i = 0; i < 5000; ++i) {
        const float f = r.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, -1.4f);
    EXPECT_GT(hi, 2.4f);
    EXPECT_FLOAT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    const float reversed = r.Range(2.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 2.0f);
}

}  // namespace
}  // namespace platform
