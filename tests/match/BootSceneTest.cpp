#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/Preload.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The boot scene is what a player sees first: the game's name on the game's colours, drawn before any
// frame has run (the window draws it before showing itself), until the game scene has loaded.
TEST(BootSceneTest, TheFirstFrameShowsTheTitleOnTheGamesColoursUntilTheGameSceneIsReady) {
    test::TestWorld tw;
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_TRUE(tw.LoadScene("Boot"));
    platform::RenderSystem& drawing = platform::RenderSystem::Of(tw.world());
    drawing.Attach(renderer.get());
    drawing.Draw();

    const platform::Node* title = tw.scene().Find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    const auto* text = title->GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), "Rig Rumble");
    ASSERT_FALSE(text->drawnGlyphs().empty());
    // Every glyph lies on the screen.
    for (const platform::GlyphQuad& g : text->drawnGlyphs()) {
        EXPECT_GT(g.origin.x, 0.0f);
        EXPECT_LT(g.origin.x, 540.0f);
    }
    // Not black anywhere a player would look: the corners and the middle are the sky or the ground.
    for (const platform::Vec2Int p : {platform::Vec2Int{2, 2}, {537, 957}, {270, 480}, {2, 957}}) {
        const platform::Color c = *renderer->PixelAt(p);
        EXPECT_GT(c.r + c.g + c.b, 1.0f) << p.x << "," << p.y;
    }

    // The publisher's notice on the first frame sends the game on to its scene.
    tw.Step(2);
    EXPECT_NE(GameManager::Instance(tw.world()), nullptr);
    EXPECT_EQ(tw.scene().FindObjectsOfType<Preload>().size(), 0u);
    drawing.Attach(nullptr);
}

}  // namespace
}  // namespace game
