#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlSpriteDecode.h"

namespace {

// Large pictures are rasterised in bands of rows on several threads: put together they are the picture
// rasterised whole, the same size, each pixel within a step or two of rounding, bands' seams included.
TEST(SdlSpriteDecodeTest, BandsPutTogetherAreTheWholePicture) {
    const std::filesystem::path sprites = std::filesystem::path(RR_SOURCE_DIR) / "content/sprites";
    for (const char* file : {"enviros/desert_sky.svg", "enviros/desert_ground.svg",
                             "enviros/forest_hills.svg", "enviros/snow_decor.svg"}) {
        std::string error;
        const auto sprite = platform::Sprite::Load((sprites / file).string(), error);
        ASSERT_NE(sprite, nullptr) << error;
        for (const int width : {1000, 1731}) {
            const platform::SdlSurfacePtr decoded = platform::DecodeSprite(*sprite, width, error);
            ASSERT_NE(decoded, nullptr) << file << ": " << error;
            // The sky is cut in bands, which come out in the renderer's format (a whole raster does not).
            if (std::string(file).ends_with("sky.svg")) {
                EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888) << file;
            }
            const platform::SdlSurfacePtr banded(
                SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_RWops* rw =
                SDL_RWFromConstMem(sprite->bytes().data(), static_cast<int>(sprite->bytes().size()));
            const platform::SdlSurfacePtr raw(IMG_LoadSizedSVG_RW(rw, width, 0));
            ASSERT_NE(raw, nullptr);
            const platform::SdlSurfacePtr whole(
                SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_RWclose(rw);
            ASSERT_NE(whole, nullptr);
            ASSERT_EQ(banded->w, whole->w) << file;
            ASSERT_EQ(banded->h, whole->h) << file;
            int worst = 0;
            for (int y = 0; y < whole->h; ++y) {
                const auto* a = static_cast<const Uint8*>(banded->pixels) + y * banded->pitch;
                const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
                for (int i = 0; i < whole->w * 4; ++i) {
                    worst = std::max(worst, std::abs(a[i] - b[i]));
                }
            }
            EXPECT_LE(worst, 2) << file << " at " << width << " pixels";
        }
    }
}

// A part of a picture is the same pixels as that part of the whole raster, inside it and against its
// right and bottom edges; a part past the raster is refused with a reason.
TEST(SdlSpriteDecodeTest, PartsAreThosePixelsOfTheWholePicture) {
    const std::filesystem::path sprites = std::filesystem::path(RR_SOURCE_DIR) / "content/sprites";
    for (const char* file : {"enviros/desert_sky.svg", "enviros/desert_ground.svg"}) {
        std::string error;
        const auto sprite = platform::Sprite::Load((sprites / file).string(), error);
        ASSERT_NE(sprite, nullptr) << error;
        const int width = 1000;
        const platform::SdlSurfacePtr decoded = platform::DecodeSprite(*sprite, width, error);
        ASSERT_NE(decoded, nullptr) << error;
        const platform::SdlSurfacePtr whole(
            SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        for (const platform::RectInt part : {platform::RectInt{230, 41, 540, whole->h / 2},
                                             platform::RectInt{333, whole->h - 300, 667, 300}}) {
            const platform::SdlSurfacePtr made = platform::DecodeSvgPart(sprite->bytes(), width, part, error);
            ASSERT_NE(made, nullptr) << file << ": " << error;
            const platform::SdlSurfacePtr argb(
                SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            ASSERT_EQ(argb->w, part.width) << file;
            ASSERT_EQ(argb->h, part.height) << file;
            int worst = 0;
            for (int y = 0; y < part.height; ++y) {
                const auto* a = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
                const auto* b =
                    static_cast<const Uint8*>(whole->pixels) + (part.y + y) * whole->pitch + part.x * 4;
                for (int i = 0; i < part.width * 4; ++i) {
                    worst = std::max(worst, std::abs(a[i] - b[i]));
                }
            }
            EXPECT_LE(worst, 2) << file << " part at " << part.x << "," << part.y;
        }
        EXPECT_EQ(platform::DecodeSvgPart(sprite->bytes(), width, {500, 0, 501, 10}, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
