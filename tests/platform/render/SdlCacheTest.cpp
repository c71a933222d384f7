#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlSpriteCache.h"
#include "platform/render/sdl/SdlTurnCache.h"

using platform::SdlSpriteCache;
using platform::SdlTurnCache;

namespace {

// A sprite that grows every frame and one that spins every frame each make a raster a frame; the caches
// hold what they keep to their pixel budget (the frame's own rasters always stay usable).
TEST(SdlCacheTest, AnimatedSpritesStayWithinThePixelBudget) {
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({64, 64}, error);
    ASSERT_NE(renderer, nullptr) << error;
    auto sprite = platform::Sprite::FromBytes(
        "grow.svg", platform::Sprite::Format::Svg,
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>",
        error);
    ASSERT_NE(sprite, nullptr) << error;
    constexpr std::size_t kBudget = 200'000;

    SdlSpriteCache sprites(renderer->sdl(), kBudget);
    for (int frame = 0; frame < 120; ++frame) {
        const float side = 20.0f + 2.0f * static_cast<float>(frame);
        ASSERT_NE(sprites.Get(*sprite, {side, side}), nullptr);
        sprites.EndFrame();
        ASSERT_LE(sprites.pixelCount(), kBudget) << "frame " << frame;
    }

    const SdlSpriteCache::Texture* source = sprites.Get(*sprite, {100, 100});
    ASSERT_NE(source, nullptr);
    SdlTurnCache turns(renderer->sdl(), kBudget);
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_NE(turns.Get(source->key, *source->pixels, {0, 0, source->size.x, source->size.y},
                            source->size, 3.0 * frame, SDL_FLIP_NONE),
                  nullptr);
        turns.EndFrame();
        ASSERT_LE(turns.pixelCount(), kBudget) << "frame " << frame;
    }
}

// A large picture whose size changes and then holds is drawn from its old raster until its new one, made
// on a worker, is due: the same frame on every run, never earlier.
TEST(SdlCacheTest, LargeRastersAreMadeAsideAndDrawnFromTheirDueFrame) {
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({64, 64}, error);
    ASSERT_NE(renderer, nullptr) << error;
    auto sprite = platform::Sprite::FromBytes(
        "sky.svg", platform::Sprite::Format::Svg,
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>",
        error);
    ASSERT_NE(sprite, nullptr) << error;
    SdlSpriteCache sprites(renderer->sdl());
    const SdlSpriteCache::Texture* first = sprites.Get(*sprite, {400, 400});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size.x, 400);  // nothing to stand in: made at once
    sprites.EndFrame();

    std::uint64_t frame = 0;
    for (; frame < 60; ++frame) {
        const SdlSpriteCache::Texture* held = sprites.Get(*sprite, {600, 600});
        ASSERT_NE(held, nullptr);
        sprites.EndFrame();
        if (held->size.x == 600) {
            break;
        }
        ASSERT_EQ(held->size.x, 400) << "frame " << frame;
    }
    if constexpr (SdlSpriteCache::kWorkers) {
        // No raster within 15 %: started at once, then kRasterFrames frames on the worker.
        EXPECT_EQ(frame, SdlSpriteCache::kRasterFrames);
    } else {
        EXPECT_EQ(frame, 0u);
    }
}

// A large picture seen only in part, with no raster of it yet, gets a raster of that part (and a margin),
// held while what is seen stays inside it; a view it does not cover, a picture mostly seen, or one that
// has a raster near the size asked for falls back to the whole raster.
TEST(SdlCacheTest, PartsOfLargePicturesStandInUntilTheViewLeavesThem) {
    std::string error;
    auto renderer = platform::SdlRenderer::CreateOffscreen({64, 64}, error);
    ASSERT_NE(renderer, nullptr) << error;
    auto sprite = platform::Sprite::FromBytes(
        "sky.svg", platform::Sprite::Format::Svg,
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
        "<rect width='10' height='10' fill='#ff0000'/><rect y='10' width='10' height='10' "
        "fill='#0000ff'/></svg>",
        error);
    ASSERT_NE(sprite, nullptr) << error;
    SdlSpriteCache sprites(renderer->sdl());
    platform::RectInt part;
    // Mostly seen: the whole is the better buy.
    EXPECT_EQ(sprites.GetPart(*sprite, 1000, {0, 0, 900, 1800}, part), nullptr);
    const SdlSpriteCache::Texture* first = sprites.GetPart(*sprite, 1000, {400, 1100, 400, 400}, part);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(part.x, 350);
    EXPECT_EQ(part.y, 1050);
    EXPECT_EQ(first->size.x, 500);
    EXPECT_EQ(first->size.y, 500);
    ASSERT_NE(first->pixels, nullptr);
    // Its pixels are the lower, blue half's.
    const Uint32 pixel = *static_cast<const Uint32*>(first->pixels->pixels);
    EXPECT_EQ(pixel & 0xFFFFFFu, 0x0000FFu);
    sprites.EndFrame();
    EXPECT_EQ(sprites.GetPart(*sprite, 1000, {420, 1120, 400, 400}, part), first);
    sprites.EndFrame();
    EXPECT_EQ(sprites.GetPart(*sprite, 1000, {0, 1100, 400, 400}, part), nullptr);
    ASSERT_NE(sprites.Get(*sprite, {1000, 2000}), nullptr);
    sprites.EndFrame();
    EXPECT_EQ(sprites.GetPart(*sprite, 1000, {400, 1100, 400, 400}, part), nullptr);
}

}  // namespace
