#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

namespace {

// A one-line label 240 canvas units wide (120 screen pixels at 540 x 960) and 60 high, at size 40,
// drawn offscreen; where its glyphs start and end is read back in screen pixels.
struct Label {
    test::TestWorld tw;
    std::unique_ptr<platform::SdlRenderer> renderer;
    platform::Node* canvas = test::MakeCanvas(tw.scene());
    platform::Text* text = nullptr;

    Label() {
        std::string error;
        renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
        platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
        platform::Node* node = test::MakeRect(tw.scene(), canvas, {0, 0}, {240, 60}, "Label");
        text = node->AddComponent<platform::Text>();
        text->SetFontSize(40);
        text->SetWrap(false);
        text->SetBold(true);
    }
    ~Label() { platform::RenderSystem::Of(tw.world()).Attach(nullptr); }

    void Draw(const std::string& s) {
        text->SetText(s);
        platform::RenderSystem::Of(tw.world()).Draw();
    }
    // Screen pixels from the first glyph to the last one, against the box's 120.
    float Span() const {
        const auto& glyphs = text->drawnGlyphs();
        return glyphs.back().origin.x - glyphs.front().origin.x;
    }
};

TEST(TextFitTest, BestFitShrinksOnlyWhatOverflowsAndNeverBelowItsSmallestSize) {
    Label l;
    ASSERT_NE(l.renderer, nullptr);
    l.text->SetBestFit(true);
    l.text->SetMinFontSize(16);

    // A short name keeps its size (40 canvas units = 20 pixels).
    l.Draw("Ana");
    EXPECT_EQ(l.text->drawnPixelSize(), 20);

    // A long one is drawn smaller, and then fits its box.
    l.Draw("Player_123456");
    EXPECT_LT(l.text->drawnPixelSize(), 20);
    EXPECT_GE(l.text->drawnPixelSize(), 8);
    EXPECT_LE(l.Span(), 120.0f);

    // One too long for the smallest size stops there (16 canvas units = 8 pixels) and overflows.
    l.Draw("An extremely long name that cannot ever fit this label");
    EXPECT_EQ(l.text->drawnPixelSize(), 8);

    // Short again: back to the asked size.
    l.Draw("Ana");
    EXPECT_EQ(l.text->drawnPixelSize(), 20);

    // Without best fit a long name keeps its size and runs past the box.
    l.text->SetBestFit(false);
    l.Draw("Player_123456");
    EXPECT_EQ(l.text->drawnPixelSize(), 20);
    EXPECT_GT(l.Span(), 120.0f);
}

// A one-line label that may break at its smallest size: a name that fits by shrinking stays on one
// line; one too wide even at the smallest size goes onto two lines inside the box instead of past it.
TEST(TextFitTest, AOneLineLabelBreaksOnlyOnceItIsAtItsSmallestSize) {
    Label l;
    ASSERT_NE(l.renderer, nullptr);
    l.text->SetBestFit(true);
    l.text->SetMinFontSize(24);
    l.text->SetWrapWhenSmallest(true);

    l.Draw("Player_1234");
    EXPECT_LT(l.text->drawnPixelSize(), 20);
    EXPECT_GE(l.text->drawnPixelSize(), 12);
    EXPECT_LT(l.text->drawnSize().y, 1.5f * static_cast<float>(l.text->drawnPixelSize()));  // one line
    EXPECT_LE(l.text->drawnSize().x, 120.5f);

    l.Draw(std::string(16, 'W'));
    EXPECT_EQ(l.text->drawnPixelSize(), 12);
    EXPECT_LE(l.text->drawnSize().x, 120.5f);
    EXPECT_GT(l.text->drawnSize().y, 1.5f * 12.0f);  // two lines
    EXPECT_LE(l.text->drawnSize().y, 30.5f);

    // Without it the same name runs past the box at the smallest size.
    l.text->SetWrapWhenSmallest(false);
    l.Draw(std::string(16, 'W'));
    EXPECT_GT(l.text->drawnSize().x, 120.5f);
}

}  // namespace
