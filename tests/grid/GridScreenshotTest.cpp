#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "combat/Weapon.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSetData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridTestScene.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"

namespace {

using game::GridGP;
using game::GridGPObject;
using game::GridGPObjectData;
using platform::Color;
using platform::Vec2Int;
using platform::Vec3;
using test::GridTestScene;

class SilentWeapon : public game::Weapon {
public:
    void Fire(bool) override {}
    float GetPower() const override { return 0.0f; }
};

struct Palette {
    Color main, band, bar;
};

float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The shipped cell, block, connector and piece templates on a 5 x 6 grid: a powered chain of two pieces
// (the lower one offering a connector below), a glowing piece, and two dark ones. The picture goes to
// grid_fixture.png in the temporary folder (or in RR_SCREENSHOT_DIR) to be looked at.
TEST(GridScreenshot, PoweredGlowingAndDarkPiecesOnTheGrid) {
    GridTestScene s(GridTestScene::Shipped());
    platform::World& world = s.tw().world();
    std::string error;
    std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::Screen::Of(world).SetPixelSize({540, 960});

    platform::Node* cameraNode = s.tw().CreateNode("Camera");
    cameraNode->SetPosition({2.0f, -2.5f, -10.0f});
    auto* camera = cameraNode->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(5.5f);
    camera->SetBackgroundColor(Color{0.09f, 0.11f, 0.15f, 1.0f});

    GridGP* grid = s.MakeGrid({5, 6});
    platform::Resources& resources = world.resources();
    const auto* family = resources.Load<game::GridGPSetData>("Grid/Sets/Blocks");
    ASSERT_NE(family, nullptr);
    const Palette palette[] = {
        {*Color::FromHex("#ff5a5f"), *Color::FromHex("#ff9a9c"), *Color::FromHex("#a8323a")},
        {*Color::FromHex("#ffb347"), *Color::FromHex("#ffd59a"), *Color::FromHex("#b36b12")},
        {*Color::FromHex("#38c9b4"), *Color::FromHex("#8ae8da"), *Color::FromHex("#1d7d70")},
        {*Color::FromHex("#9b7bff"), *Color::FromHex("#c8b8ff"), *Color::FromHex("#5a3fc0")},
        {*Color::FromHex("#62c462"), *Color::FromHex("#a5e2a5"), *Color::FromHex("#2f7f2f")},
    };
    auto make = [&](size_t kind, Vec2Int cell) {
        const GridGPObjectData* data = family->m_Objects[kind];
        auto* piece =
            platform::Instantiate(data->m_EntityPrefab, world.scene())->GetComponent<GridGPObject>();
        piece->SetData(data);
        piece->SetColors(palette[kind].main, palette[kind].band, palette[kind].bar);
        piece->SetMergeLevel(0);
        EXPECT_TRUE(GridTestScene::Place(grid, piece, cell)) << data->path();
        return piece;
    };
    // Family order: single, domino, ell, tee, square.
    GridGPObject* tee = make(3, {1, 0});     // the chain's entry piece
    GridGPObject* domino = make(1, {1, 2});  // fed by the tee's output
    GridGPObject* ell = make(2, {3, 0});     // dark: no chain reaches it
    GridGPObject* single = make(0, {0, 4});  // dark
    GridGPObject* square = make(4, {3, 4});  // glowing: a merge candidate
    for (GridGPObject* piece : {tee, domino, square}) {
        piece->SetActive(true);
    }
    ell->SetActive(false);
    single->SetActive(false);
    square->EnableGlow(true);
    domino->SetMergeLevel(1);
    auto* weapon = s.tw().CreateNode("Weapon")->AddComponent<SilentWeapon>();
    int bullets = 0;
    tee->Hit(weapon, bullets);

    platform::RenderSystem::Of(world).Attach(renderer.get());
    s.tw().Step(2);
    platform::RenderSystem::Of(world).Attach(nullptr);

    const char* dir = std::getenv("RR_SCREENSHOT_DIR");
    const std::filesystem::path file =
        (dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
        "grid_fixture.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string(), error)) << error;
    RecordProperty("screenshot", file.string());

    auto pixel = [&](Vec3 worldPoint) {
        const Vec3 p = camera->WorldToScreenPoint(worldPoint);
        return *renderer->PixelAt({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    };
    // Left of each block's centre: body colour, clear of the counter and of the band and bar.
    auto body = [&](GridGPObject* piece) {
        return pixel(piece->GetMainBlock()->node()->position() + Vec3{-0.36f, 0, 0});
    };
    EXPECT_GT(Luma(body(tee)), 0.8f * Luma(palette[3].main));
    EXPECT_LT(Luma(body(ell)), 0.6f * Luma(palette[2].main)) << "a dark piece is drawn dimmed";
    EXPECT_LT(Luma(body(single)), 0.6f * Luma(palette[0].main));
    // The glow rings the square's blocks, just outside their edges.
    const Vec3 ring{-0.495f, 0.0f, 0.0f};
    EXPECT_GT(Luma(pixel(square->GetMainBlock()->node()->position() + ring)),
              Luma(pixel(domino->GetMainBlock()->node()->position() + ring)) + 0.3f);
    // The powered domino offers its connector half a cell below its output block.
    game::GridGPBlock* output = domino->GetOutBlocks().front().get();
    ASSERT_NE(output->GetConnector(), nullptr);
    EXPECT_TRUE(output->GetConnector()->node()->activeInHierarchy());
    EXPECT_FALSE(ell->GetOutBlocks().front()->GetConnector()->node()->activeInHierarchy());
}

}  // namespace
