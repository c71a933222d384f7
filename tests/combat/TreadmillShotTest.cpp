// The shipped treadmill with items on its belt, drawn offscreen: treadmill.png goes into $RR_SHOT_DIR
// when it is set (to look at), else into the temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "combat/PathBullet.h"
#include "combat/PathSender.h"
#include "combat/path/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using platform::Color;
using platform::Vec3;

bool IsItemOrange(Color c) {  // #ff8a3d
    return c.r > 0.9f && std::abs(c.g - 0.54f) < 0.08f && c.b < 0.35f;
}
bool IsBeltSteel(Color c) {  // #8a8fa8
    return std::abs(c.r - 0.54f) < 0.06f && std::abs(c.g - 0.56f) < 0.06f && std::abs(c.b - 0.66f) < 0.06f;
}

// Fourteen bullets sent: 2.6 s later all seven items are spread along the belt (the first on the last
// straight, past the jump), none has arrived yet, and each is drawn where its agent put it.
TEST(TreadmillShot, ItemsRideTheBeltOverTheBendAndTheJump) {
    test::TestWorld tw;
    platform::World& world = tw.world();
    std::string error;
    std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::Screen::Of(world).SetPixelSize({540, 960});
    platform::Node* cameraNode = tw.CreateNode("Camera");
    cameraNode->SetPosition({0.0f, 0.2f, -10.0f});
    auto* camera = cameraNode->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(7.5f);
    camera->SetBackgroundColor(Color{0.09f, 0.11f, 0.15f, 1.0f});

    platform::Node* treadmill = tw.Instantiate("prefabs/combat/treadmill");
    ASSERT_NE(treadmill, nullptr);
    auto* sender = PathSender::Instance(world);
    ASSERT_NE(sender, nullptr);
    sender->SendItems(14);
    tw.StepSeconds(2.6f);
    platform::RenderSystem::Of(world).Attach(renderer.get());
    tw.Step(1);
    platform::RenderSystem::Of(world).Attach(nullptr);

    const char* dir = std::getenv("RR_SHOT_DIR");
    const std::filesystem::path file =
        (dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
        "treadmill.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string(), error)) << error;
    RecordProperty("screenshot", file.string());

    auto pixel = [&](Vec3 worldPoint) {
        const Vec3 p = camera->WorldToScreenPoint(worldPoint);
        return *renderer->PixelAt({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    };
    const std::vector<PathBullet*> items = treadmill->GetComponentsInChildren<PathBullet>();
    ASSERT_EQ(items.size(), 7u) << "seven items, none arrived";
    path::NodePath& belt = sender->GetMovablePath();
    const path::Node* jumpEnd = belt.GetPath()[3].get();
    bool pastTheJump = false;
    for (const PathBullet* item : items) {
        const platform::Node* sprite = item->node()->Find("Sprite");
        EXPECT_TRUE(IsItemOrange(pixel(sprite->position()))) << "an item's crate where its agent is";
        pastTheJump = pastTheJump || item->node()->position().x > jumpEnd->GetPosition().x;
    }
    EXPECT_TRUE(pastTheJump) << "the front item has crossed the jump";
    // Between the jump and the belt's end, ahead of every item, the bare belt.
    EXPECT_TRUE(IsBeltSteel(pixel(belt.GetPath()[4]->GetPosition() - Vec3{0.15f, 0, 0})));
    EXPECT_FALSE(IsItemOrange(pixel(Vec3{1.3f, 0.3f, 0}))) << "nothing rides the gap of the jump";
}

}  // namespace
}  // namespace game
