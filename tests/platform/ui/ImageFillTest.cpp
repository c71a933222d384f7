#include <gtest/gtest.h>

#include "platform/ui/Image.h"

using platform::FillMethod;
using platform::Image;
using platform::Rect;
using platform::Vec2;

namespace {

TEST(ImageFillTest, LinearFillsCutTheRectangleAndThePicture) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        Rect rect;
        Vec2 uvMin, uvMax;
    };
    const Rect box{10, 20, 200, 100};
    const Case cases[] = {
        {"half from the left", FillMethod::Horizontal, 0, 0.5f, {10, 20, 100, 100}, {0, 0}, {0.5f, 1}},
        {"quarter from the right", FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}, {0.75f, 0}, {1, 1}},
        {"from the bottom", FillMethod::Vertical, 0, 0.3f, {10, 20, 200, 30}, {0, 0}, {1, 0.3f}},
        {"from the top", FillMethod::Vertical, 1, 0.3f, {10, 90, 200, 30}, {0, 0.7f}, {1, 1}},
        {"amount above one is full", FillMethod::Horizontal, 0, 1.5f, {10, 20, 200, 100}, {0, 0}, {1, 1}},
        {"amount below zero is empty", FillMethod::Vertical, 0, -1.0f, {10, 20, 200, 0}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 uvMin, uvMax;
        const Rect r = Image::FilledRect(box, c.method, c.origin, c.amount, uvMin, uvMax);
        EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
        EXPECT_NEAR(uvMin.x, c.uvMin.x, 1e-5f);
        EXPECT_NEAR(uvMin.y, c.uvMin.y, 1e-5f);
        EXPECT_NEAR(uvMax.x, c.uvMax.x, 1e-5f);
        EXPECT_NEAR(uvMax.y, c.uvMax.y, 1e-5f);
    }
}

void ExpectFan(const std::vector<Vec2>& fan, const std::vector<Vec2>& expected) {
    ASSERT_EQ(fan.size(), expected.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(fan[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

TEST(ImageFillTest, RadialFillSweepsFromItsOriginAlongTheEdges) {
    // A quarter clockwise from the bottom: bottom middle, round the bottom-left corner, to the left middle.
    ExpectFan(Image::RadialFan(0, 0.25f, true), {{0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}});
    // An eighth counter-clockwise from the top: top middle to the top-left corner.
    ExpectFan(Image::RadialFan(2, 0.125f, false), {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
    // Full: every corner, back to the start.
    ExpectFan(Image::RadialFan(1, 1.0f, true),
              {{0.5f, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0.5f}});
    EXPECT_TRUE(Image::RadialFan(0, 0.0f, true).empty());
    // A half from the right, clockwise, ends at the left middle having passed the two lower corners.
    const std::vector<Vec2> half = Image::RadialFan(1, 0.5f, true);
    EXPECT_NEAR(half.back().x, 0.0f, 1e-5f);
    EXPECT_NEAR(half.back().y, 0.5f, 1e-5f);
    EXPECT_EQ(half.size(), 5u);
}

}  // namespace
