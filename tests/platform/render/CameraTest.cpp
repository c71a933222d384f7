/*
 * Checks the mapping between world units and screen pixels for an orthographic camera, and the
 * validation of its size. Points go from world to screen and back, both as a ray and as a point,
 * and must arrive where they started. A screen point carries its depth in front of the camera in
 * z, which is what makes the way back possible.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentErrors.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

using platform::Camera;
using platform::Vec3;

namespace {

TEST(CameraTest, OrthographicSizeMapsHalfTheScreenHeight) {
    test::TestWorld tw;
    platform::Node* n = tw.CreateNode("Camera");
    n->SetPosition({2.0f, 1.0f, -10.0f});
    auto* camera = n->AddComponent<Camera>();
    // The size is half the visible height, so 8 shows 16 units.
    camera->SetOrthographicSize(8.0f);  // 960 px show 16 units: 60 px a unit
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 60.0f);
    const Vec3 centre = camera->WorldToScreenPoint({2.0f, 1.0f, 0.0f});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);  // depth in front of the camera
    // The top right corner: 540 px wide is 9 units, so the edges lie 4.5 to the side and 8 up. Its
    // depth of 3 does not shift x or y, since the projection has no perspective.
    const Vec3 corner = camera->WorldToScreenPoint({2.0f + 4.5f, 1.0f + 8.0f, 3.0f});
    EXPECT_NEAR(corner.x, 540.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 960.0f, 1e-3f);
    EXPECT_EQ(Camera::MainOf(tw.world()), camera);
}

TEST(CameraTest, ScreenPointRaysPassThroughTheWorldPointsTheyCameFrom) {
    test::TestWorld tw;
    platform::Screen::Of(tw.world()).SetPixelSize({720, 1280});
    platform::Node* n = tw.CreateNode("Camera");
    auto* camera = n->AddComponent<Camera>();
    const struct {
        const char* name;
        Vec3 position;
        float rollDegrees;
    } cameras[] = {{"straight", {0, 0, -10}, 0.0f},
                   {"moved", {3.5f, -2.0f, -4.0f}, 0.0f},
                   {"rolled", {1, 2, -6}, 30.0f}};
    const Vec3 points[] = {{0, 0, 0}, {1.25f, -3.5f, 2.0f}, {-4.0f, 6.0f, 0.5f}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.name);
        n->SetPosition(c.position);
        // Rolling the camera mixes world x and y on the screen, which catches a mapping that
        // merely offsets and scales.
        n->SetRotation(platform::Quat::Euler(0, 0, c.rollDegrees));
        for (const Vec3& p : points) {
            const Vec3 screen = camera->WorldToScreenPoint(p);
            const platform::Ray ray = camera->ScreenPointToRay(screen.xy());
            // The point lies on the ray, `screen.z` along it.
            const Vec3 along = ray.GetPoint(screen.z);
            EXPECT_NEAR(along.x, p.x, 1e-3f);
            EXPECT_NEAR(along.y, p.y, 1e-3f);
            EXPECT_NEAR(along.z, p.z, 1e-3f);
            EXPECT_TRUE(platform::ApproxEqual(camera->ScreenToWorldPoint(screen), p, 1e-3f));
        }
    }
}

TEST(CameraTest, ContentMustGiveAPositiveOrthographicSize) {
    test::TestWorld tw;
    for (const char* size : {"0", "-3"}) {
        SCOPED_TRACE(size);
        // The size is pasted in as text, so it reaches the camera through content loading rather
        // than through the setter.
        platform::Node* n = tw.Build(std::string(R"({"name": "Cam", "components": [{"type": "Camera",
            "m_OrthographicSize": )") +
                                     size + "}]}");
        ASSERT_NE(n, nullptr);
        platform::ContentErrors errors;
        // A bad size does not stop the node from being built; it is reported only when Validate
        // runs.
        n->GetComponent<Camera>()->Validate(errors);
        EXPECT_EQ(errors.lines(), (std::vector<std::string>{"m_OrthographicSize: must be positive"}));
    }
    platform::ContentErrors errors;
    tw.Build(R"({"name": "Cam", "components": [{"type": "Camera", "m_OrthographicSize": 6}]})")
        ->GetComponent<Camera>()
        ->Validate(errors);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
