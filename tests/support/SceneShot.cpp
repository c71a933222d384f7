#include "support/SceneShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace test {

void SceneShot(TestWorld& tw, const char* name) {
    const char* dir = std::getenv("RR_SHOT_DIR");
    const std::filesystem::path file = (dir != nullptr ? std::filesystem::path(dir) : tw.dataDir()) / name;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(app::RunScreenshot(tw.world(), file, 2, 540, 960), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    for (const platform::Text* text : tw.scene().FindObjectsOfType<platform::Text>()) {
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

}  // namespace test
