/*
 * Runs the list helpers of ExtensionMethodsList on small lists of letters and compares the list
 * and the logged error with what each case expects. The fixture catches log lines in memory, and
 * TakeError hands over the error and empties the log, so it has to be called once after each
 * helper call or the next case would see the old line. A refused call must leave the list as it
 * was. The shuffle tests instead run a second generator from the same state, which fixes both the
 * resulting order and the number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ExtensionMethodsList.h"
#include "platform/math/Random.h"
#include "platform/services/Logger.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using platform::Logger;
using List = std::vector<char>;

class ExtensionMethodsListTest : public ::testing::Test {
protected:
    Logger m_Logger{platform::LoggerOptions{.dataDir = {}, .console = false}};
    // The scope is built from m_Logger, so it has to be declared after it; members are destroyed
    // in reverse order, which ends the scope while the logger still exists.
    Logger::Scope m_Scope{m_Logger};

    // The one error line logged since the last call, or "" when none was.
    std::string TakeError() {
        std::string text;
        // An empty log is a valid outcome and gives "", which successful cases compare against.
        // Otherwise there must be one line, at error level, so a helper that logged twice or only
        // warned fails here.
        if (!m_Logger.captured().empty()) {
            EXPECT_EQ(m_Logger.captured().size(), 1u);
            EXPECT_EQ(m_Logger.captured().back().level, Logger::Level::Error);
            text = m_Logger.captured().back().text;
        }
        m_Logger.ClearCaptured();
        return text;
    }
};

TEST_F(ExtensionMethodsListTest, Swap) {
    struct Case {
        List list;
        int first;
        int second;
        List expected;
        std::string error;
    };
    const std::string outOfRange = "Can't swap indexes, the list is out of range : ";
    // The message prints the larger of the two indexes and then the list size, in whichever order
    // the indexes came: 3,7 and 7,3 on five elements both give "7 > 5". With -1,1 on two elements
    // the negative index is refused as well, and the text reads "1 > 2".
    const Case cases[] = {
        {{'a', 'b', 'c', 'd', 'e'}, 0, 4, {'e', 'b', 'c', 'd', 'a'}, ""},
        {{'a', 'b', 'c', 'd', 'e'}, 3, 1, {'a', 'd', 'c', 'b', 'e'}, ""},
        {{'a', 'b', 'c'}, 1, 1, {'a', 'b', 'c'}, ""},
        {{'a', 'b', 'c', 'd', 'e'}, 2, 5, {'a', 'b', 'c', 'd', 'e'}, outOfRange + "5 > 5"},
        {{'a', 'b', 'c', 'd', 'e'}, 3, 7, {'a', 'b', 'c', 'd', 'e'}, outOfRange + "7 > 5"},
        {{'a', 'b', 'c', 'd', 'e'}, 7, 3, {'a', 'b', 'c', 'd', 'e'}, outOfRange + "7 > 5"},
        {{}, 0, 0, {}, outOfRange + "0 > 0"},
        {{'a', 'b'}, -1, 1, {'a', 'b'}, outOfRange + "1 > 2"},
    };
    for (const Case& c : cases) {
        List list = c.list;
        ExtensionMethodsList::Swap(list, c.first, c.second);
        EXPECT_EQ(list, c.expected) << c.first << "," << c.second;
        EXPECT_EQ(TakeError(), c.error) << c.first << "," << c.second;
    }
}

TEST_F(ExtensionMethodsListTest, Shift) {
    struct Case {
        List list;
        int offset;
        List expected;
        bool fails;
    };
    const List abcde = {'a', 'b', 'c', 'd', 'e'};
    // A positive offset moves elements towards the end and wraps: with offset 2 of 5, 'a' goes
    // from index 0 to 2 and 'd' from 3 to 0. With -2, 'a' wraps round to index 3. The offset must
    // be smaller in size than the list, so 5 and -5 fail on five elements, and even 0 fails on an
    // empty list.
    const Case cases[] = {
        {abcde, 2, {'d', 'e', 'a', 'b', 'c'}, false},
        {abcde, -2, {'c', 'd', 'e', 'a', 'b'}, false},
        {abcde, 4, {'b', 'c', 'd', 'e', 'a'}, false},
        {abcde, -4, {'e', 'a', 'b', 'c', 'd'}, false},
        {abcde, 0, abcde, false},
        {abcde, 5, abcde, true},
        {abcde, -5, abcde, true},
        {abcde, 9, abcde, true},
        {{}, 0, {}, true},
        {{'a'}, 0, {'a'}, false},
    };
    for (const Case& c : cases) {
        List list = c.list;
        ExtensionMethodsList::Shift(list, c.offset);
        EXPECT_EQ(list, c.expected) << c.offset;
        EXPECT_EQ(TakeError(), c.fails ? "Can't shift, the list does not have enough elements" : "")
            << c.offset;
    }
}

TEST_F(ExtensionMethodsListTest, SwapRangeExchangesTwoRangesAndKeepsWhatLiesBetween) {
    struct Case {
        int baseFirst, baseSecond, destFirst, destSecond;
        List expected;
        std::string error;
    };
    const List abcdefg = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    // Both ends of a range are included: 1-2 is "bc" and 4-6 is "efg", so 'd' between them moves
    // from index 3 to 4 when the longer range comes first. The range check comes before the order
    // check, since 9-1 is reported as out of range and not as reversed. Ranges 0-3 and 2-5 share
    // indexes 2 and 3 and are refused.
    const Case cases[] = {
        {1, 2, 4, 6, {'a', 'e', 'f', 'g', 'd', 'b', 'c'}, ""},
        {4, 6, 1, 2, {'a', 'e', 'f', 'g', 'd', 'b', 'c'}, ""},  // ranges given in either order
        {0, 0, 6, 6, {'g', 'b', 'c', 'd', 'e', 'f', 'a'}, ""},  // one element each: a swap
        {0, 2, 3, 3, {'d', 'a', 'b', 'c', 'e', 'f', 'g'}, ""},  // adjacent ranges
        {0, 1, 3, 7, abcdefg, "Can't swap index range, the list is out of range : 7 > 7"},
        {9, 1, 3, 4, abcdefg, "Can't swap index range, the list is out of range : 9 > 7"},
        {2, 1, 4, 5, abcdefg,
         "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex"},
        {0, 1, 5, 4, abcdefg,
         "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex"},
        {0, 3, 2, 5, abcdefg, "Can't swap index range, the two ranges overlap"},
    };
    for (const Case& c : cases) {
        List list = abcdefg;
        ExtensionMethodsList::SwapRange(list, c.baseFirst, c.baseSecond, c.destFirst, c.destSecond);
        const std::string name = std::to_string(c.baseFirst) + "-" + std::to_string(c.baseSecond) + " <-> " +
                                 std::to_string(c.destFirst) + "-" + std::to_string(c.destSecond);
        EXPECT_EQ(list, c.expected) << name;
        EXPECT_EQ(TakeError(), c.error) << name;
    }
}

// The pass swaps each position in turn with a drawn position; replays and seeded matches depend on
// exactly these draws.
TEST_F(ExtensionMethodsListTest, ShufflePassSwapsEachPositionWithOneDrawnPosition) {
    const List start = {'a', 'b', 'c', 'd', 'e', 'f'};
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        platform::Random random(seed);
        platform::Random reference(seed);
        List expected = start;
        // Each step draws from the whole list, not just from the part still to be visited, so six
        // letters take six draws from 0 to 5. The upper bound of Range has to be exclusive here,
        // or the index could run past the end. Narrowing the range would change the order every
        // seed gives.
        for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
            std::swap(
                expected[static_cast<std::size_t>(i)],
                expected[static_cast<std::size_t>(reference.Range(0, static_cast<int>(expected.size())))]);
        }
        List list = start;
        ExtensionMethodsList::Shuffle(list, random);
        EXPECT_EQ(list, expected) << seed;
        // The next number of both generators matches only if Shuffle used up as many draws as the
        // loop above.
        EXPECT_EQ(random.NextUInt(), reference.NextUInt()) << "one draw per element, seed " << seed;
    }
    EXPECT_EQ(TakeError(), "");
}

TEST_F(ExtensionMethodsListTest, ShuffleOfEmptyAndSingleLists) {
    platform::Random random(3);
    platform::Random reference(3);
    List empty;
    ExtensionMethodsList::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(random.NextUInt(), reference.NextUInt()) << "an empty list draws nothing";

    List single = {'a'};
    ExtensionMethodsList::Shuffle(single, random);
    // Range(0, 1) can only give 0, so its result is dropped; the call is there to move the
    // reference on by the one draw that a single element costs.
    reference.Range(0, 1);
    EXPECT_EQ(single, List{'a'});
    EXPECT_EQ(random.NextUInt(), reference.NextUInt()) << "a single element draws once";
    EXPECT_EQ(TakeError(), "");
}

// Shuffling with the World's generator draws from it, so a seeded match shuffles the same every time.
TEST(ExtensionMethodsListWorld, ShuffleDrawsFromTheWorldRandom) {
    test::TestWorld world;
    // This is a copy, taken before any shuffle, so both generators start from the same state and
    // drawing from one does not move the other.
    platform::Random reference = world.world().random();
    List expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    List list = expected;
    ExtensionMethodsList::Shuffle(expected, reference);
    ExtensionMethodsList::Shuffle(list, world.world().random());
    EXPECT_EQ(list, expected);
    EXPECT_EQ(world.world().random().NextUInt(), reference.NextUInt());
}

}  // namespace
}  // namespace game
