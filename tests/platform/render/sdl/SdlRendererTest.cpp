#include "platform/render/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Sprite.h"

using platform::Color;
using platform::SpriteQuad;
using platform::Vec2;

namespace {

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

std::unique_ptr<platform::Sprite> White() {
    std::string error;
    return platform::Sprite::FromBytes(
        "white", platform::Sprite::Format::Svg,
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><rect width='30' height='30' "
        "fill='#ffffff'/></svg>",
        error);
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = platform::SdlRenderer::CreateOffscreen({100, 100}, error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    Color At(int x, int y) const { return *renderer->PixelAt({x, y}); }

    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<platform::Sprite> white = White();
};

// Three parts side by side whose shared edges fall inside pixels (a sliced panel at a scale that is
// not whole, or bands laid next to each other): every pixel column between them is covered.
TEST_F(SdlRendererTest, NeighboursAtFractionalEdgesLeaveNoSeam) {
    const float edges[] = {10.3f, 21.45f, 33.6f, 47.75f};
    for (const bool sprite : {true, false}) {
        SCOPED_TRACE(sprite ? "sprite parts" : "plain rectangles");
        renderer->BeginFrame(Color::Black(), {0, 0, 100, 100}, Color::Black());
        for (int i = 0; i < 3; ++i) {
            SpriteQuad q;
            q.sprite = sprite ? white.get() : nullptr;
            q.center = {(edges[i] + edges[i + 1]) * 0.5f, 50.25f};
            q.size = {edges[i + 1] - edges[i], 20.5f};
            q.uvMin = {static_cast<float>(i) / 3.0f, 0.0f};  // a third of the sprite each, like slices
            q.uvMax = {static_cast<float>(i + 1) / 3.0f, 1.0f};
            q.rasterSize = {38.0f, 20.5f};
            renderer->DrawQuad(q);
        }
        renderer->EndFrame();
        for (int x = 11; x < 47; ++x) {
            EXPECT_TRUE(Near(At(x, 50), Color::White())) << "column " << x;
        }
        EXPECT_TRUE(Near(At(9, 50), Color::Black()));
        EXPECT_TRUE(Near(At(48, 50), Color::Black()));
    }
}

TEST_F(SdlRendererTest, AViewConfinesTheFrameAndIsTheOriginOfEveryPosition) {
    const Color inside{1, 0, 0, 1};
    const Color outside{0, 0, 1, 1};
    renderer->BeginFrame(inside, {20, 10, 50, 80}, outside);
    EXPECT_EQ(renderer->outputSize(), (platform::Vec2Int{50, 80}));
    EXPECT_EQ(renderer->targetSize(), (platform::Vec2Int{100, 100}));
    SpriteQuad q;  // a white square at the view's bottom-left corner, partly off it
    q.center = {0.0f, 0.0f};
    q.size = {20.0f, 20.0f};
    renderer->DrawQuad(q);
    // Triangles too: a small white one near the view's top-right corner.
    const platform::RenderVertex tri[3] = {{{40, 70}}, {{48, 70}}, {{48, 78}}};
    const int order[3] = {0, 1, 2};
    renderer->DrawTriangles(nullptr, {}, tri, order);
    renderer->SetClip(platform::Rect{40, 60, 5, 5});  // clips are in the view's pixels too
    q.center = {45.0f, 65.0f};
    renderer->DrawQuad(q);
    renderer->EndFrame();
    EXPECT_TRUE(Near(At(19, 50), outside));
    EXPECT_TRUE(Near(At(70, 50), outside));
    EXPECT_TRUE(Near(At(50, 9), outside));
    EXPECT_TRUE(Near(At(50, 90), outside));
    EXPECT_TRUE(Near(At(69, 89), inside));
    EXPECT_TRUE(Near(At(20, 10), Color::White()));
    EXPECT_TRUE(Near(At(29, 19), Color::White()));
    EXPECT_TRUE(Near(At(15, 5), outside));  // the part off the view is not drawn
    EXPECT_TRUE(Near(At(30, 19), inside));
    EXPECT_TRUE(Near(At(62, 72), Color::White()));
    EXPECT_TRUE(Near(At(20 + 46, 10 + 72), Color::White()));
    EXPECT_TRUE(Near(At(20 + 41, 10 + 77), inside));
    EXPECT_TRUE(Near(At(66, 72), inside));
    // The next frame with the whole target as its view covers it all.
    renderer->BeginFrame(inside, {0, 0, 100, 100}, outside);
    renderer->EndFrame();
    EXPECT_TRUE(Near(At(5, 5), inside));
    EXPECT_EQ(renderer->outputSize(), (platform::Vec2Int{100, 100}));
}

}  // namespace
