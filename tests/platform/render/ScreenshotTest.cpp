/*
 * Renders a scene of sprites, a line, particles and interface parts into an offscreen frame and
 * probes single pixels or counts colours in a region. The fixture builds the scene and attaches
 * its renderer to the world; a test then steps the world to get a drawn frame before it reads
 * pixels. Coordinates run up from the bottom-left corner, so a world point (x, y) lands at (270 +
 * 96x, 480 + 96y). Further tests change the scene between steps or toggle the debug overlay with
 * injected keys.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

using platform::Color;
using platform::Node;
using platform::Vec2Int;

namespace {

// The pixel size sets the world size: these sprites show 100 pixels to a unit, so 200 x 40 gives a
// bar of 2 x 0.4 units. The fill doubles as the sprite's name.
std::unique_ptr<platform::Sprite> SolidSvg(const char* fill, int w, int h) {
    std::string error;
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) +
                            "' height='" + std::to_string(h) + "'><rect width='" + std::to_string(w) +
                            "' height='" + std::to_string(h) + "' fill='" + fill + "'/></svg>";
    return platform::Sprite::FromBytes(fill, platform::Sprite::Format::Svg, svg, error);
}

// A tolerance of 0.06 is about 15 steps of 255, enough for rounding but far less than the gaps
// between the scene's colours. Alpha is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// A small scene of everything the world and interface draw, rendered offscreen at 540 x 960 with the
// camera showing 10 units top to bottom (96 px a unit, the origin at the screen's centre).
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_Renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
        ASSERT_NE(m_Renderer, nullptr) << error;
        // The world gets a plain pointer while the fixture keeps ownership, so TearDown has to
        // detach it again.
        platform::RenderSystem::Of(tw.world()).Attach(m_Renderer.get());

        Node* cam = tw.CreateNode("Camera");
        cam->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<platform::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(kBackground);

        // A red square of one unit, left; a green 2 x 0.4 bar turned upright, right.
        Node* square = tw.CreateNode("Square");
        // On screen the centre is 270 - 1.5 x 96 = 126 across and 480 + 3 x 96 = 768 up.
        square->SetPosition({-1.5f, 3.0f, 0.0f});
        square->AddComponent<platform::SpriteRenderer>()->SetSprite(m_Red.get());
        Node* bar = tw.CreateNode("Bar");
        bar->SetPosition({1.5f, 3.0f, 0.0f});
        // The quarter turn swaps the sides: 192 x 38 px becomes 38 x 192.
        bar->SetRotation(platform::Quat::Euler(0, 0, 90));
        bar->AddComponent<platform::SpriteRenderer>()->SetSprite(m_Green.get());
        // A PNG sprite: blue, 2 units square at 10 pixels per unit.
        Node* png = tw.CreateNode("Png");
        png->SetPosition({-1.5f, -3.0f, 0.0f});
        png->AddComponent<platform::SpriteRenderer>()->SetSprite(m_Blue.get());

        // A yellow line across, 0.2 units thick, one unit above the centre.
        auto* line = tw.CreateNode("Line")->AddComponent<platform::LineRenderer>();
        // The line passes through a middle point, so the join between two segments is drawn as
        // well. Its height is 480 + 96 = 576.
        line->SetPositions({{-2, 1, 0}, {0, 1, 0}, {2, 1, 0}});
        line->SetWidth(0.2f, 0.2f);
        line->SetColors(Color{1, 1, 0, 1}, Color{1, 1, 0, 1});

        // A burst of motionless white particles one unit below the centre.
        Node* fx =
            tw.Build(R"({"name": "Burst", "position": [0, -1, 0], "components": [{"type": "ParticleEffect",
            "m_Looping": false, "m_RateOverTime": 0, "m_Bursts": [{"m_Time": 0, "m_Count": 30}],
            "m_StartSpeed": [0, 0], "m_StartSize": [0.5, 0.5], "m_StartLifetime": [10, 10],
            "m_SortingLayerName": "Effects"}]})");
        // With no speed the 30 particles stay stacked on one spot, and with a lifetime of 10 s
        // they outlast the few frames of a test. Half a unit makes them 48 px wide.
        m_Particles = fx->GetComponent<platform::ParticleEffect>();
        m_Particles->SetSprite(m_White.get());

        // Interface: a label with a coloured word, and a cyan bar filled halfway from the left.
        Node* canvas = test::MakeCanvas(tw.scene());
        // The canvas scale is 0.5 at this frame size: 800 x 200 becomes 400 x 100 px, and the
        // offset of -300 puts the centre at 480 - 150 = 330.
        Node* label = test::MakeRect(tw.scene(), canvas, {0, -300}, {800, 200}, "Label");
        auto* text = label->AddComponent<platform::Text>();
        text->SetText("A <color=#ff00ff>BBBB</color>");
        text->SetFontSize(100);
        text->SetAlignment(platform::TextAnchor::MiddleCenter);
        // After scaling, the gauge spans x = 170 to 370 around y = 130, so a fill of one half ends
        // at x = 270.
        Node* gauge = test::MakeRect(tw.scene(), canvas, {0, -700}, {400, 100}, "Gauge");
        auto* image = gauge->AddComponent<platform::Image>();
        image->SetColor(Color{0, 1, 1, 1});
        image->SetType(platform::ImageType::Filled);
        image->SetFillAmount(0.5f);
    }

    // The renderer is declared after the world and so is destroyed first; without detaching, the
    // world would be left holding a dangling pointer.
    void TearDown() override { platform::RenderSystem::Of(tw.world()).Attach(nullptr); }

    // The result is dereferenced unchecked, so the point must lie inside the 540 x 960 frame.
    Color At(int x, int y) const { return *m_Renderer->PixelAt({x, y}); }
    // The upper bounds are exclusive: 70 to 470 covers 400 columns. Text is checked by such counts
    // because the exact pixels of a glyph depend on the font and its smoothing.
    int CountNear(Color c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Near(At(x, y), c) ? 1 : 0;
            }
        }
        return n;
    }

    // Writes a real PNG and loads it back, so that the bitmap path is drawn too, not only SVG. The
    // file is gone before the sprite is first drawn, so the sprite must not need it after loading.
    static std::unique_ptr<platform::Sprite> BluePng() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        const auto file = std::filesystem::temp_directory_path() / "rr_screenshot_blue.png";
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        std::string error;
        auto sprite = platform::Sprite::Load(file.string(), error);
        std::filesystem::remove(file);
        // A failed load leaves the pointer null, and it is passed on as such.
        if (sprite) {
            sprite->SetPixelsPerUnit(10.0f);
        }
        return sprite;
    }

    static constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1.0f};
    test::TestWorld tw;
    // The sprites are made by member initialisers, before SetUp runs, and the fixture owns them;
    // the scene's components are given plain pointers.
    std::unique_ptr<platform::Sprite> m_Red = SolidSvg("#ff0000", 100, 100);
    std::unique_ptr<platform::Sprite> m_Green = SolidSvg("#00ff00", 200, 40);
    std::unique_ptr<platform::Sprite> m_White = SolidSvg("#ffffff", 10, 10);
    std::unique_ptr<platform::Sprite> m_Blue = BluePng();
    std::unique_ptr<platform::SdlRenderer> m_Renderer;
    platform::ParticleEffect* m_Particles = nullptr;
};

TEST_F(ScreenshotTest, FixtureSceneDrawsEachPartWhereItBelongs) {
    tw.Step(3);
    EXPECT_TRUE(Near(At(5, 5), kBackground));
    // The square: 96 px across around (126, 768).
    EXPECT_TRUE(Near(At(126, 768), Color{1, 0, 0, 1}));
    // Half the side is 48 px, so 40 off the centre is still red and 55 is already background.
    EXPECT_TRUE(Near(At(126 + 40, 768 + 40), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(126 + 55, 768), kBackground));
    // The bar stands upright: 38 px wide and 192 px tall around (414, 768).
    EXPECT_TRUE(Near(At(414, 768 + 80), Color{0, 1, 0, 1}));
    // Unturned, the bar would reach 96 px to either side and cover this point; upright it reaches
    // only 19.
    EXPECT_TRUE(Near(At(414 + 60, 768), kBackground));
    // The PNG: 192 px across around (126, 192).
    EXPECT_TRUE(Near(At(126 - 80, 192 - 80), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(At(126 + 100, 192), kBackground));
    // The line at y = 576 from x = 78 to 462, about 19 px thick.
    EXPECT_TRUE(Near(At(100, 576), Color{1, 1, 0, 1}));
    // Half the thickness is 9.6 px, so 7 above the middle is yellow and 14 is not.
    EXPECT_TRUE(Near(At(440, 576 + 7), Color{1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(270, 576 + 14), kBackground));
    // The particles: 48 px around (270, 384).
    EXPECT_EQ(m_Particles->particleCount(), 30);
    EXPECT_TRUE(Near(At(270, 384), Color{1, 1, 1, 1}));
    // Half a particle is 24 px, so 30 to the side must be clear; a particle that had drifted could
    // show here.
    EXPECT_TRUE(Near(At(270 + 30, 384), kBackground));
    // The label (400 x 100 px around (270, 330)): white and magenta letters, nothing magenta outside.
    EXPECT_GT(CountNear(Color{1, 1, 1, 1}, 70, 280, 470, 380), 50);
    EXPECT_GT(CountNear(Color{1, 0, 1, 1}, 70, 280, 470, 380), 200);
    EXPECT_EQ(CountNear(Color{1, 0, 1, 1}, 0, 400, 540, 960), 0);
    // The gauge (200 x 50 px around (270, 130)) is cyan on its left half only.
    EXPECT_TRUE(Near(At(180, 130), Color{0, 1, 1, 1}));
    // The fill ends at 270, so 265 tests its last pixels and 300 the empty half, which shows the
    // background.
    EXPECT_TRUE(Near(At(265, 130), Color{0, 1, 1, 1}));
    EXPECT_TRUE(Near(At(300, 130), kBackground));

    const auto file = std::filesystem::temp_directory_path() / "rr_screenshot_test.png";
    // Setting this variable to a path keeps an extra copy for viewing; its result is ignored so
    // that it cannot fail the test.
    if (const char* keep = std::getenv("RR_KEEP_SCREENSHOT")) {
        std::string e;
        m_Renderer->SaveScreenshot(keep, e);
    }
    std::string error;
    ASSERT_TRUE(m_Renderer->SaveScreenshot(file.string(), error)) << error;
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 540);
    EXPECT_EQ(saved->h, 960);
    SDL_FreeSurface(saved);
    std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, DrawingFollowsTheSceneFromFrameToFrame) {
    // This frame draws the square in its old place, so the check for background there after the
    // move proves that the earlier picture was cleared.
    tw.Step();
    tw.scene().Find("Square")->SetPosition({1.5f, -3.0f, 0.0f});
    // Pixel 350 lies in the right half of the gauge, which was empty at a fill of one half.
    tw.scene().Find("Canvas/Gauge")->GetComponent<platform::Image>()->SetFillAmount(1.0f);
    tw.Step();
    EXPECT_TRUE(Near(At(126, 768), kBackground));
    EXPECT_TRUE(Near(At(414, 192), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(350, 130), Color{0, 1, 1, 1}));
}

TEST_F(ScreenshotTest, F1TogglesTheDebugOverlay) {
    platform::DebugOverlay& overlay = platform::RenderSystem::Of(tw.world()).debugOverlay();
    // One haptic is played up front so that the overlay has a count of 1 to show.
    tw.world().haptics().Play(platform::HapticImpact::Medium);
    tw.Step();
    EXPECT_FALSE(overlay.visible());
    EXPECT_TRUE(Near(At(8, 952), kBackground));
    tw.world().input().InjectKey(platform::KeyCode::F1, true);
    tw.Step();
    EXPECT_TRUE(overlay.visible());
    // A dark panel in the top-left corner with the figures.
    const Color corner = At(8, 952);
    // The background's channels add up to 0.5, so a sum below 0.3 means that a darker panel covers
    // it.
    EXPECT_LT(corner.r + corner.g + corner.b, 0.3f);
    EXPECT_GT(CountNear(Color{0.85f, 1.0f, 0.6f, 1.0f}, 0, 800, 200, 960), 30);
    // The text is asked for directly with the current node and haptic counts, because reading it
    // from pixels would be fragile.
    const std::string text = overlay.Text({tw.scene().nodeCount(), tw.world().haptics().total()});
    EXPECT_NE(text.find("FPS 60.0"), std::string::npos) << text;
    EXPECT_NE(text.find("nodes " + std::to_string(tw.scene().nodeCount())), std::string::npos) << text;
    EXPECT_NE(text.find("haptics 1"), std::string::npos) << text;
    // The key is released for a frame first, so that the next injection is a new press and not the
    // same one held down.
    tw.world().input().InjectKey(platform::KeyCode::F1, false);
    tw.Step();
    tw.world().input().InjectKey(platform::KeyCode::F1, true);
    tw.Step();
    EXPECT_FALSE(overlay.visible());
}

}  // namespace
