#include "platform/render/sdl/SdlSoftBlit.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/sdl/SdlHandles.h"

using platform::SdlSoftBlit;
using platform::SdlSurfacePtr;

namespace {

// Random ARGB pixels whose alphas are often 0 and 255, the values the blend treats on their own.
SdlSurfacePtr Noise(int w, int h, std::mt19937& random) {
    SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 p = random();
            switch (random() % 4) {
                case 0: p &= 0x00FFFFFFu; break;
                case 1: p |= 0xFF000000u; break;
                default: break;
            }
            row[x] = p;
        }
    }
    return s;
}

SdlSurfacePtr Copy(SDL_Surface* s) {
    return SdlSurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

// The first differing pixel as "x,y", or empty when the two are the same.
std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const auto pa = reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch)[x];
            const auto pb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch)[x];
            if (pa != pb) {
                char text[64];
                std::snprintf(text, sizeof text, "%d,%d: %08x vs %08x", x, y, pa, pb);
                return text;
            }
        }
    }
    return {};
}

struct Case {
    SDL_Rect src;
    SDL_Rect dst;  // its size differs from src's for a scaled copy
    SDL_Rect clip;
};

// The unscaled blend gives SDL_BlitSurface's bytes, including where the clip cuts the picture on each side.
TEST(SdlSoftBlitTest, BlendMatchesSdlBlitSurface) {
    std::mt19937 random(11);
    SdlSurfacePtr picture = Noise(47, 45, random);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const Case cases[] = {
        {{0, 0, 47, 45}, {10, 12, 47, 45}, {0, 0, 120, 100}},    // inside
        {{3, 2, 31, 29}, {1, 70, 31, 29}, {0, 0, 120, 100}},     // part of the picture, cut at the bottom
        {{0, 0, 47, 45}, {-9, -7, 47, 45}, {0, 0, 120, 100}},    // off the top-left corner
        {{0, 0, 47, 45}, {90, 60, 47, 45}, {0, 0, 120, 100}},    // off the bottom-right corner
        {{0, 0, 47, 45}, {20, 20, 47, 45}, {30, 25, 13, 9}},     // a small clip inside it
        {{0, 0, 47, 45}, {20, 20, 47, 45}, {80, 80, 10, 10}},    // a clip it misses
        {{5, 5, 1, 3}, {60, 50, 1, 3}, {0, 0, 120, 100}},        // narrower than four pixels
    };
    for (const Case& c : cases) {
        SdlSurfacePtr expected = Noise(120, 100, random);
        SdlSurfacePtr actual = Copy(expected.get());
        SDL_SetClipRect(expected.get(), &c.clip);
        SDL_Rect dst = c.dst;
        SDL_Rect src = c.src;
        SDL_BlitSurface(picture.get(), &src, expected.get(), &dst);
        ASSERT_TRUE(SdlSoftBlit::Blend(*picture, c.src, *actual, c.dst, c.clip));
        EXPECT_EQ(FirstDifference(expected.get(), actual.get()), "")
            << "dst " << c.dst.x << "," << c.dst.y << " clip " << c.clip.x << "," << c.clip.y;
    }
    EXPECT_FALSE(SdlSoftBlit::Blend(*picture, {40, 0, 10, 10}, *picture, {0, 0, 10, 10}, {0, 0, 47, 45}))
        << "a source rectangle outside the picture is refused";
}

// The scaled blend gives SDL_BlitScaled's bytes for stretches and shrinks by a pixel or more, and refuses
// what it would have to clip.
TEST(SdlSoftBlitTest, BlendScaledMatchesSdlBlitScaled) {
    std::mt19937 random(5);
    const SDL_Rect clip{0, 0, 160, 150};
    for (const auto [sw, sh, dw, dh] : {std::array{43, 43, 44, 43}, std::array{43, 44, 43, 43},
                                        std::array{45, 45, 46, 47}, std::array{44, 43, 43, 44},
                                        std::array{30, 20, 61, 41}, std::array{64, 64, 13, 7},
                                        std::array{3, 3, 2, 5}}) {
        SdlSurfacePtr picture = Noise(sw + 4, sh + 2, random);
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        const SDL_Rect src{2, 1, sw, sh};
        const SDL_Rect dst{17, 23, dw, dh};
        SdlSurfacePtr expected = Noise(160, 150, random);
        SdlSurfacePtr actual = Copy(expected.get());
        SDL_Rect s = src;
        SDL_Rect d = dst;
        SDL_BlitScaled(picture.get(), &s, expected.get(), &d);
        ASSERT_TRUE(SdlSoftBlit::BlendScaled(*picture, src, *actual, dst, clip));
        EXPECT_EQ(FirstDifference(expected.get(), actual.get()), "")
            << sw << "x" << sh << " to " << dw << "x" << dh;
    }
    SdlSurfacePtr picture = Noise(20, 20, random);
    SdlSurfacePtr target = Noise(40, 40, random);
    EXPECT_FALSE(SdlSoftBlit::BlendScaled(*picture, {0, 0, 20, 20}, *target, {30, 5, 21, 21}, {0, 0, 40, 40}));
}

}  // namespace
