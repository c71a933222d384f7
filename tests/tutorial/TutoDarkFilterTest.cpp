/*
 * Checks the rectangles that TutoDarkFilter::CoverRects returns for a screen area with holes, by
 * sampling points on a grid instead of comparing rectangle lists. Any way of cutting up the area
 * passes, as long as the pieces do not overlap at a sample.
 */
#include "tutorial/TutoDarkFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using platform::Rect;

// Every sample point of the area is covered exactly once by the darkness when it lies in no hole, and not
// at all when it lies in one.
TEST(TutoDarkFilterTest, CoverRectsTileTheAreaLessTheUnionOfTheHoles) {
    const Rect area{0.0f, 0.0f, 540.0f, 960.0f};
    struct Case {
        const char* name;
        std::vector<Rect> holes;
    };
    const Case cases[] = {
        {"no hole", {}},
        {"one hole", {{100.0f, 200.0f, 120.0f, 80.0f}}},
        {"a piece and a cell apart", {{40.0f, 100.0f, 130.0f, 130.0f}, {60.0f, 700.0f, 70.0f, 70.0f}}},
        {"overlapping", {{100.0f, 100.0f, 200.0f, 200.0f}, {250.0f, 150.0f, 200.0f, 300.0f}}},
        {"one inside another", {{100.0f, 100.0f, 300.0f, 300.0f}, {150.0f, 150.0f, 50.0f, 50.0f}}},
        {"past the edges", {{-50.0f, 900.0f, 200.0f, 200.0f}, {500.0f, -20.0f, 100.0f, 100.0f}}},
        {"side by side", {{100.0f, 100.0f, 100.0f, 100.0f}, {200.0f, 100.0f, 100.0f, 100.0f}}},
        {"empty", {{300.0f, 300.0f, 0.0f, 40.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect> cover = TutoDarkFilter::CoverRects(area, c.holes);
        // Samples sit at 2.5, 7.5 and so on, while the hole edges above are multiples of 10, so no
        // sample falls on a hole's edge.
        for (float x = 2.5f; x < area.width; x += 5.0f) {
            for (float y = 2.5f; y < area.height; y += 5.0f) {
                const platform::Vec2 p{x, y};
                bool inHole = false;
                for (const Rect& hole : c.holes) {
                    inHole = inHole || hole.Contains(p);
                }
                // Counting shows overlaps too: a point under two rectangles gives 2, which a yes
                // or no would hide.
                int covered = 0;
                for (const Rect& r : cover) {
                    covered += r.Contains(p) ? 1 : 0;
                }
                ASSERT_EQ(covered, inHole ? 0 : 1) << "at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace game
