#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include "platform/input/PointerQuery.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

using platform::Color;
using platform::RectInt;
using platform::Screen;
using platform::Vec2;
using platform::Vec2Int;

namespace {

TEST(ScreenTest, PlayColumnIsTheLargestCentredNineBySixteenRectangle) {
    const struct {
        Vec2Int window;
        RectInt column;
    } cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // the default window is its own column
        {{576, 1024}, {0, 0, 576, 1024}},     // so is any exact 9:16
        {{1200, 700}, {403, 0, 394, 700}},    // wider: bars left and right
        {{1080, 1080}, {236, 0, 608, 1080}},  // square
        {{540, 1200}, {0, 120, 540, 960}},    // taller: bars above and below
        {{541, 960}, {0, 0, 540, 960}},       // an odd pixel goes to the right bar
        {{1, 1}, {0, 0, 1, 1}},               // never empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_EQ(Screen::PlayColumnOf(c.window), c.column);
    }
}

TEST(ScreenTest, WindowPointsBecomeColumnPointsAndASetScreenHasNoBars) {
    test::TestWorld tw;
    Screen& screen = Screen::Of(tw.world());
    EXPECT_EQ(screen.pixelSize(), Screen::kDefaultSize);
    screen.SetWindowSize({1200, 700});
    EXPECT_EQ(screen.pixelSize(), (Vec2Int{394, 700}));
    EXPECT_EQ(screen.windowSize(), (Vec2Int{1200, 700}));
    EXPECT_EQ(screen.WindowToScreen({403.5f, 10.0f}), (Vec2{0.5f, 10.0f}));
    EXPECT_EQ(screen.WindowToScreen({100.0f, 10.0f}).x, -303.0f);  // on the left bar: off the screen
    screen.SetPixelSize({1080, 960});
    EXPECT_EQ(screen.playColumn(), (RectInt{0, 0, 1080, 960}));
    EXPECT_EQ(screen.WindowToScreen({5.0f, 6.0f}), (Vec2{5.0f, 6.0f}));
}

std::unique_ptr<platform::Sprite> Solid(const char* fill) {
    std::string error;
    const std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
                            "<rect width='100' height='100' fill='" + fill + "'/></svg>";
    return platform::Sprite::FromBytes(fill, platform::Sprite::Format::Svg, svg, error);
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// A 1200 x 700 window: the play column is 394 x 700 from x = 403. The camera shows 10 units top to
// bottom (70 px a unit); a green unit square sits at the world's origin, and a blue 200 x 200 button
// is pinned to the canvas's top-left corner.
TEST(ScreenTest, CameraCanvasAndPointerAllUseThePlayColumnInAWideWindow) {
    test::TestWorld tw;
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({1200, 700}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
    const Color sky{1.0f, 0.8f, 0.5f, 1.0f};
    platform::Node* cam = tw.CreateNode("Camera");
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(sky);
    auto green = Solid("#00ff00");
    tw.CreateNode("Square")->AddComponent<platform::SpriteRenderer>()->SetSprite(green.get());
    platform::Node* canvas = test::MakeCanvas(tw.scene());
    platform::Node* corner = test::MakeRect(tw.scene(), canvas, {0, 0}, {200, 200}, "Corner");
    auto* rt = corner->GetComponent<platform::RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    corner->AddComponent<platform::Image>()->SetColor(Color{0, 0, 1, 1});
    // A marker put over a world point by its screen point, as masks, hands and flying rewards are.
    platform::Node* marker = test::MakeRect(tw.scene(), canvas, {0, 0}, {40, 40}, "Marker");
    marker->AddComponent<platform::Image>()->SetColor(Color{1, 0, 1, 1});
    int clicks = 0;
    const auto sub = corner->AddComponent<platform::Button>()->onClick.Subscribe([&] { ++clicks; });

    tw.Step();
    marker->SetPosition(platform::Vec3(camera->WorldToScreenPoint({-2.0f, 2.0f, 0.0f}).xy()));
    tw.Step();
    const Screen& screen = Screen::Of(tw.world());
    ASSERT_EQ(screen.playColumn(), (RectInt{403, 0, 394, 700}));
    const auto at = [&](int x, int y) { return *renderer->PixelAt({x, y}); };
    // The bars are the letterbox colour; the column is the camera's.
    EXPECT_TRUE(Near(at(10, 350), Screen::kLetterboxColor));
    EXPECT_TRUE(Near(at(1190, 350), Screen::kLetterboxColor));
    EXPECT_TRUE(Near(at(402, 600), Screen::kLetterboxColor));
    EXPECT_TRUE(Near(at(403, 600), sky));
    EXPECT_TRUE(Near(at(796, 100), sky));
    EXPECT_TRUE(Near(at(797, 100), Screen::kLetterboxColor));
    // The world's origin is the column's centre, in the camera's screen points and on the picture.
    const platform::Vec3 origin = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 197.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 350.0f, 1e-3f);
    EXPECT_TRUE(Near(at(403 + 197, 350), Color{0, 1, 0, 1}));
    EXPECT_TRUE(Near(at(403 + 197 + 30, 350 + 30), Color{0, 1, 0, 1}));
    EXPECT_TRUE(Near(at(403 + 197 + 40, 350), sky));
    // The marker lands on its world point: 2 units left of and above the centre.
    EXPECT_TRUE(Near(at(403 + 197 - 140, 350 + 140), Color{1, 0, 1, 1}));
    // The corner panel (canvas scale 700 / 1920 down the middle of width and height in log space) sits
    // at the column's top-left corner, not the window's.
    const float scale = canvas->GetComponent<platform::Canvas>()->scaleFactor();
    const int side = static_cast<int>(200.0f * scale);
    EXPECT_TRUE(Near(at(404, 698), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(at(403 + side - 2, 700 - side + 2), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(at(400, 698), Screen::kLetterboxColor));
    EXPECT_TRUE(Near(at(403 + side + 2, 698), sky));

    // A tap at the window pixel of the panel's middle clicks it; a tap on the bar is on nothing.
    const Vec2 onPanel = screen.WindowToScreen({403.0f + side * 0.5f, 700.0f - side * 0.5f});
    tw.Click(onPanel);
    EXPECT_EQ(clicks, 1);
    tw.PointerDown(screen.WindowToScreen({390.0f, 690.0f}));
    tw.Step();
    const auto& pointer = platform::PointerQuery::Of(tw.world());
    EXPECT_FALSE(pointer.onScreen());
    EXPECT_FALSE(pointer.UiTarget());
    tw.PointerUp(screen.WindowToScreen({390.0f, 690.0f}));
    tw.Step();
    EXPECT_EQ(clicks, 1);
    platform::RenderSystem::Of(tw.world()).Attach(nullptr);
}

}  // namespace
