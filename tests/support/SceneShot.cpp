/*
 * Renders a test world to a 540x960 picture file and checks that its drawn labels are large enough
 * to read. SceneShot leaves the drawing to app::RunScreenshot, while ShootPicture attaches an
 * offscreen renderer of its own and returns it, so that a test can sample it with PixelAt and
 * compare colours with ColourDistance. Both take their target path from ShotFile and call
 * ExpectReadableText last, because it reads sizes that belong to the frame just drawn.
 */
#include "support/SceneShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScreenshotRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace test {

namespace {

std::filesystem::path ShotFile(TestWorld& tw, const char* name) {
    const char* dir = std::getenv("RR_SHOT_DIR");
    const std::filesystem::path file = (dir != nullptr ? std::filesystem::path(dir) : tw.dataDir()) / name;
    // The folder may not exist yet, and `name` may itself hold subfolders.
    std::filesystem::create_directories(file.parent_path());
    return file;
}

// Every label drawn in the last frame, on the interface and in the world, at 12 pixels or more.
void ExpectReadableText(TestWorld& tw, const char* name) {
    for (const platform::Text* text : tw.scene().FindObjectsOfType<platform::Text>()) {
        // An active label with no drawn glyphs puts nothing on screen, so its size is not judged.
        if (text->isActiveAndEnabled() && !text->drawnGlyphs().empty()) {
            EXPECT_GE(text->drawnPixelSize(), kSmallestReadablePixels)
                << name << ": \"" << text->text() << "\" at " << text->node()->Path();
        }
    }
    for (const platform::TextRenderer* text : tw.scene().FindObjectsOfType<platform::TextRenderer>()) {
        if (text->isActiveAndEnabled() && !text->text().empty() && text->color().a > 0.0f) {
            EXPECT_GE(text->drawnPixelSize(), kSmallestReadablePixels)
                << name << ": \"" << text->text() << "\" at " << text->node()->Path();
        }
    }
}

}  // namespace

void SceneShot(TestWorld& tw, const char* name) {
    const std::filesystem::path file = ShotFile(tw, name);
    ASSERT_EQ(app::RunScreenshot(tw.world(), file, 2, 540, 960), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    ExpectReadableText(tw, name);
}

std::unique_ptr<platform::SdlRenderer> ShootPicture(TestWorld& tw, const char* name) {
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    EXPECT_NE(renderer, nullptr) << error;
    if (renderer == nullptr) {
        return renderer;
    }
    platform::Screen::Of(tw.world()).SetWindowSize({540, 960});
    platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
    tw.Step(2);
    // The caller owns the renderer and may destroy it before the world, so the render system must
    // not keep the raw pointer.
    platform::RenderSystem::Of(tw.world()).Attach(nullptr);
    EXPECT_TRUE(renderer->SaveScreenshot(ShotFile(tw, name).string(), error)) << error;
    ExpectReadableText(tw, name);
    return renderer;
}

platform::Color PixelAt(const platform::SdlRenderer& picture, platform::Vec2 at) {
    return picture.PixelAt({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))})
        .value_or(platform::Color{});
}

// Alpha is left out: opaque red (1, 0, 0) against green (0, 1, 0) gives 2, and two colours
// differing only in alpha give 0.
float ColourDistance(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace test
