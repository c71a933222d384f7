/*
 * Loads and rasterises each SVG and PNG under the content's sprites directory, then builds a scene
 * from the block, grid, icon and interface pictures and steps the world with an offscreen renderer
 * attached. The first half asks the renderer's sprite cache directly, the second goes through
 * nodes and components. The test judges loading and rasterising, not looks: how the sheet appears
 * is left to a person who saves it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

namespace {

// Every picture of the shipped art loads and rasterises, and the kit's interface pieces slice cleanly: a
// sheet of them is drawn (set RR_KEEP_STYLE_SHEET=FILE to look at it).
TEST(StyleKitTest, EverySpriteLoadsAndTheKitDrawsAsASheet) {
    // The world is declared before the renderer and so outlives it, which is why the renderer has
    // to be detached at the end.
    test::TestWorld tw;
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    platform::Resources& resources = tw.world().resources();
    const std::filesystem::path root = resources.contentDir() / "sprites";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".svg" && ext != ".png") {
            continue;
        }
        // Resources are named from the content directory with forward slashes on every platform,
        // so a file ui/tab.svg below the root becomes "sprites/ui/tab.svg".
        const std::string path = "sprites/" + std::filesystem::relative(entry.path(), root).generic_string();
        SCOPED_TRACE(path);
        const platform::Sprite* sprite = resources.FindSprite(path, error);
        ASSERT_NE(sprite, nullptr) << error;
        // Finding a sprite does not show that it can be drawn, so a raster is requested at its
        // natural size.
        EXPECT_NE(renderer->sprites().Get(*sprite, sprite->pixelSize().ToVec2()), nullptr);
        ++count;
    }
    // Without a lower bound an empty directory would pass, as the loop would check nothing. New
    // pictures need no change here, but going below 19 does.
    EXPECT_GE(count, 19);

    platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
    platform::Node* cam = tw.CreateNode("Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<platform::Camera>()->SetBackgroundColor({0.35f, 0.62f, 0.95f, 1.0f});
    // A piece of three blocks: body, band and bar tinted apart, joined by connectors.
    const platform::Color tints[] = {{1.0f, 0.55f, 0.24f, 1}, {1.0f, 0.85f, 0.3f, 1}, {0.2f, 0.2f, 0.3f, 1}};
    const char* parts[] = {"sprites/blocks/block_body.svg", "sprites/blocks/block_band.svg",
                           "sprites/blocks/block_bar.svg"};
    // b picks the place and p the layer: the three parts of a block share one position, at x = -2,
    // -1 or 0, and the sorting order stacks the band over the body and the bar over both.
    for (int b = 0; b < 3; ++b) {
        for (int p = 0; p < 3; ++p) {
            platform::Node* n = tw.CreateNode("Block");
            n->SetPosition({-2.0f + static_cast<float>(b), -2.5f, 0.0f});
            auto* sr = n->AddComponent<platform::SpriteRenderer>();
            sr->SetSprite(resources.LoadSprite(parts[p]));
            sr->SetColor(tints[p]);
            sr->SetSortingOrder(p);
        }
    }
    // The connectors sit halfway between neighbouring blocks, at x = -1.5 and -0.5, turned a
    // quarter. Order -1 puts them below the bodies, whose order is 0, and they share the body's
    // tint so that the joint reads as one piece.
    for (int c = 0; c < 2; ++c) {
        platform::Node* n = tw.CreateNode("Connector");
        n->SetPosition({-1.5f + static_cast<float>(c), -2.5f, 0.0f});
        n->SetRotation(platform::Quat::Euler(0, 0, 90));
        auto* sr = n->AddComponent<platform::SpriteRenderer>();
        sr->SetSprite(resources.LoadSprite("sprites/blocks/block_connector.svg"));
        sr->SetColor(tints[0]);
        sr->SetSortingOrder(-1);
    }
    // Three cells stand at x = 1, 2 and 3, the middle one showing the selector picture instead.
    for (int i = 0; i < 3; ++i) {
        platform::Node* n = tw.CreateNode("Cell");
        n->SetPosition({1.0f + static_cast<float>(i), -3.8f, 0.0f});
        n->AddComponent<platform::SpriteRenderer>()->SetSprite(
            resources.LoadSprite(i == 1 ? "sprites/grid/cell_selector.svg" : "sprites/grid/cell.svg"));
    }

    platform::Node* canvas = test::MakeCanvas(tw.scene());
    platform::Node* panel = test::MakeRect(tw.scene(), canvas, {0, 420}, {1000, 900}, "Panel");
    auto* panelImage = panel->AddComponent<platform::Image>();
    panelImage->SetSprite(resources.LoadSprite("sprites/ui/panel.svg"));
    panelImage->SetType(platform::ImageType::Sliced);
    const char* buttons[] = {"button", "button_pressed", "button_disabled"};
    // The buttons are centred at x = -300, 0 and 300 in the panel. The disabled one gets plain
    // white while the other two share a green tint.
    for (int i = 0; i < 3; ++i) {
        platform::Node* b =
            test::MakeRect(tw.scene(), panel, {-300.0f + 300.0f * static_cast<float>(i), 300}, {260, 130});
        auto* image = b->AddComponent<platform::Image>();
        image->SetSprite(resources.LoadSprite(std::string("sprites/ui/") + buttons[i] + ".svg"));
        image->SetType(platform::ImageType::Sliced);
        image->SetColor(i == 2 ? platform::Color::White() : platform::Color{0.45f, 0.9f, 0.4f, 1});
        platform::Node* label = test::MakeRect(tw.scene(), b, {0, 6}, {260, 100});
        auto* text = label->AddComponent<platform::Text>();
        // The middle label carries a colour tag, so marked-up text is part of the sheet as well as
        // plain text.
        text->SetText(i == 0 ? "PLAY" : i == 1 ? "<color=yellow>GO</color>" : "LOCKED");
        text->SetFontSize(44);
        text->SetBold(true);
        text->SetAlignment(platform::TextAnchor::MiddleCenter);
    }
    const char* icons[] = {"coin", "gem", "xp_star", "trophy", "shard", "lock", "heart", "gear"};
    // The icons fill two rows of four, i % 4 being the column and i / 4 the row: "lock" at index 5
    // lands at x = -110, y = -140. The 8 has to match the length of the name list.
    for (int i = 0; i < 8; ++i) {
        platform::Node* icon = test::MakeRect(
            tw.scene(), panel,
            {-330.0f + 220.0f * static_cast<float>(i % 4), 60.0f - 200.0f * static_cast<float>(i / 4)},
            {150, 150});
        auto* image = icon->AddComponent<platform::Image>();
        image->SetSprite(resources.LoadSprite(std::string("sprites/icons/") + icons[i] + ".svg"));
        image->SetPreserveAspect(true);
    }
    platform::Node* tab = test::MakeRect(tw.scene(), canvas, {-300, -130}, {300, 140}, "Tab");
    auto* tabImage = tab->AddComponent<platform::Image>();
    tabImage->SetSprite(resources.LoadSprite("sprites/ui/tab.svg"));
    tabImage->SetType(platform::ImageType::Sliced);
    tabImage->SetColor({1.0f, 0.8f, 0.3f, 1});
    tw.Step(2);
    // The LoadSprite results above are passed on unchecked, so a wrong path in the sheet is meant
    // to surface here, through the errors the resources have collected.
    EXPECT_TRUE(resources.errors().empty()) << resources.errors().Text();
    if (const char* keep = std::getenv("RR_KEEP_STYLE_SHEET")) {
        ASSERT_TRUE(renderer->SaveScreenshot(keep, error)) << error;
    }
    // The render system must let go of the renderer before it is destroyed, or the world would be
    // left holding a dangling pointer during its own teardown.
    platform::RenderSystem::Of(tw.world()).Attach(nullptr);
}

}  // namespace
