#include "effects/ParallaxEffect.h"

#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A layer of half parallax with a 10-unit sprite repeating once its length: it follows the camera at
// half speed, and its base leaps a whole length ahead once the camera has gone 10.1 units right (the
// layer shows the leap from the next frame).
TEST(ParallaxEffectTest, TheBaseLeapsWholeLengthsAsTheCameraTravels) {
    test::TestWorld w;
    w.Build(R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"},
        {"type": "MainCamera", "m_Camera": ":Camera"}]})");
    platform::Node* camera = w.scene().Find("Camera");
    platform::Node* layer = w.Build(R"({"name": "Hills", "position": [0, 3, 5], "components": [
        {"type": "SpriteRenderer", "m_Sprite": "@sprites/grid/cell.svg", "m_Size": [10, 2]},
        {"type": "ParallaxEffect", "m_Renderer": ":SpriteRenderer", "m_AmountOfParallax": 0.5,
         "m_RepeatFactor": 1}]})");
    auto* parallax = layer->GetComponent<ParallaxEffect>();
    w.Step(1);
    EXPECT_EQ(parallax->GetSpriteLength(), 10.0f);
    EXPECT_EQ(parallax->GetStartingPos(), 0.0f);
    struct Case {
        float cameraX;
        float layerX;  // after the frame
        float base;
    };
    const Case cases[] = {
        {4.0f, 2.0f, 0.0f},      // half the camera's travel
        {10.1f, 5.05f, 10.0f},   // travelled 5.05, past half a length: the base leaps ahead...
        {10.1f, 15.05f, 10.0f},  // ...and the layer shows it a frame later
        {-20.0f, 0.0f, 0.0f},    // far back: one leap back per frame
        {-20.0f, -10.0f, -10.0f}, {-20.0f, -20.0f, -10.0f},
    };
    for (const Case& c : cases) {
        camera->SetPosition({c.cameraX, 0, -10});
        w.Step(1);
        EXPECT_FLOAT_EQ(layer->position().x, c.layerX) << c.cameraX;
        EXPECT_FLOAT_EQ(parallax->GetStartingPos(), c.base) << c.cameraX;
        EXPECT_EQ(layer->position().y, 3.0f);
        EXPECT_EQ(layer->position().z, 5.0f);
    }
}

// A scene without a main camera: the layer stays where it was placed, and says why once.
TEST(ParallaxEffectTest, WithoutAMainCameraTheLayerStaysAndSaysSo) {
    test::TestWorld w;
    platform::Node* layer = w.Build(R"({"name": "Hills", "position": [2, 3, 5], "components": [
        {"type": "SpriteRenderer", "m_Sprite": "@sprites/grid/cell.svg", "m_Size": [10, 2]},
        {"type": "ParallaxEffect", "m_Renderer": ":SpriteRenderer", "m_AmountOfParallax": 0.5}]})");
    w.Step(10);
    EXPECT_EQ(layer->position(), (platform::Vec3{2, 3, 5}));
    int lines = 0;
    for (const auto& line : w.logLines()) {
        lines += line.text == "ParallaxEffect Hills: no main camera to follow; the layer stays where it is"
                     ? 1
                     : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace game
