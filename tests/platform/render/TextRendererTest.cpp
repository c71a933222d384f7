#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "support/TestWorld.h"

namespace {

// A world label 0.3 units tall with a floor of 24 reference units (12 pixels on a 960-pixel-tall screen),
// seen through a camera that pulls back: its size follows the camera down to the floor and no further.
TEST(TextRendererTest, ALabelFollowsTheCameraDownToItsSmallestScreenSize) {
    test::TestWorld tw;
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
    platform::Node* cam = tw.CreateNode("Camera");
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<platform::Camera>();
    auto* label = tw.CreateNode("Label")->AddComponent<platform::TextRenderer>();
    label->SetText("Lvl 1");
    label->SetFontSize(0.3f);
    label->SetMinScreenSize(24.0f);

    const auto drawnAt = [&](float _OrthographicSize) {
        camera->SetOrthographicSize(_OrthographicSize);
        platform::RenderSystem::Of(tw.world()).Draw();
        return label->drawnPixelSize();
    };
    EXPECT_EQ(drawnAt(5.0f), 29);    // 96 pixels a unit: 0.3 units is 29 pixels
    EXPECT_EQ(drawnAt(10.0f), 14);   // 48 a unit
    EXPECT_EQ(drawnAt(20.0f), 12);   // 24 a unit would give 7: held at 12
    EXPECT_EQ(drawnAt(100.0f), 12);  // however far back
    // Without a floor it shrinks with the camera.
    label->SetMinScreenSize(0.0f);
    EXPECT_EQ(drawnAt(20.0f), 7);
    platform::RenderSystem::Of(tw.world()).Attach(nullptr);
}

}  // namespace
