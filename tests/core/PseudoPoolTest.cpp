/*
 * Checks which names PseudoPool::GetRandomString may draw for a pair of length bounds, and what it
 * does when none fits. Tables of bounds drive the first two tests, and the last compares random
 * numbers to show that a rejected request consumes none.
 */
#include "core/PseudoPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/math/Random.h"
#include "support/TestWorld.h"

namespace game {
namespace {

TEST(PseudoPoolTest, BoundsAreExclusiveAndEveryQualifyingNameCanBeDrawn) {
    test::TestWorld world;
    PseudoPool pool{{"A", "Bo", "Cid", "Dana", "Ellen", "Farida"}};
    struct Case {
        int min;
        int max;
        std::set<std::string> expected;
    };
    // A max of -1 means no upper limit. With 3 and 6, only lengths 4 and 5 qualify: Dana and
    // Ellen.
    const Case cases[] = {
        {1, -1, {"Bo", "Cid", "Dana", "Ellen", "Farida"}},
        {1, 4, {"Bo", "Cid"}},
        {3, 6, {"Dana", "Ellen"}},
        {5, -1, {"Farida"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> drawn;
        for (int i = 0; i < 300; ++i) {
            drawn.insert(pool.GetRandomString(c.min, c.max, world.world().random()));
        }
        // Comparing whole sets catches both a name that should not qualify and one that never came
        // up in 300 draws.
        EXPECT_EQ(drawn, c.expected) << "min " << c.min << " max " << c.max;
    }
    EXPECT_EQ(pool._strings.size(), 6u) << "the pool itself is never changed";
    EXPECT_FALSE(world.Logged("return empty"));
}

TEST(PseudoPoolTest, NoFittingNameGivesEmptyAndAWarning) {
    struct Case {
        std::vector<std::string> names;
        int min;
        int max;
        const char* warning;
    };
    // With 5 and 5, even the five-letter Lenny fails, as both bounds are exclusive. A min above a
    // real max gets its own message.
    const Case cases[] = {
        {{}, 1, -1, "No string selection found with min:1 max:-1 return empty"},
        {{"X"}, 1, -1, "No string selection found with min:1 max:-1 return empty"},
        {{"Jo", "Kai", "Lenny", "Max"}, 5, 5, "No string selection found with min:5 max:5 return empty"},
        {{"Jo", "Kai"}, 3, 1, "Error string size asked with min:3 max:1 return empty"},
    };
    for (const Case& c : cases) {
        // A new world per case, because the first two expect identical warnings.
        test::TestWorld world;
        PseudoPool pool{c.names};
        EXPECT_EQ(pool.GetRandomString(c.min, c.max, world.world().random()), "");
        EXPECT_TRUE(world.Logged(c.warning)) << c.warning;
        EXPECT_EQ(pool._strings, c.names);
    }
}

TEST(PseudoPoolTest, AContradictoryRequestDrawsNothing) {
    test::TestWorld world;
    PseudoPool pool{{"Jo", "Kai"}};
    // Draws from a copy, so the world's own generator stays where it was and must yield this same
    // number below.
    const uint32_t before = platform::Random(world.world().random()).NextUInt();
    EXPECT_EQ(pool.GetRandomString(3, 1, world.world().random()), "");
    EXPECT_EQ(world.world().random().NextUInt(), before) << "the random sequence was not touched";
}

}  // namespace
}  // namespace game
