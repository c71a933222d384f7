#include "platform/render/sdl/SdlSoftBlit.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlHandles.h"
#include "platform/render/sdl/SdlRenderer.h"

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
                case 0:
                    p &= 0x00FFFFFFu;
                    break;
                case 1:
                    p |= 0xFF000000u;
                    break;
                default:
                    break;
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

// The blends copy SDL's x86-64 sums; elsewhere the renderer does not use them and there is nothing to
// compare.
class SdlSoftBlitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlSoftBlit::kMatchesSdl) {
            GTEST_SKIP() << "SDL blends with other sums on this machine";
        }
    }
};

struct Case {
    SDL_Rect src;
    SDL_Rect dst;  // its size differs from src's for a scaled copy
    SDL_Rect clip;
};

// The unscaled blend gives SDL_BlitSurface's bytes, including where the clip cuts the picture on each side.
TEST_F(SdlSoftBlitTest, BlendMatchesSdlBlitSurface) {
    std::mt19937 random(11);
    SdlSurfacePtr picture = Noise(47, 45, random);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const Case cases[] = {
        {{0, 0, 47, 45}, {10, 12, 47, 45}, {0, 0, 120, 100}},  // inside
        {{3, 2, 31, 29}, {1, 70, 31, 29}, {0, 0, 120, 100}},   // part of the picture, cut at the bottom
        {{0, 0, 47, 45}, {-9, -7, 47, 45}, {0, 0, 120, 100}},  // off the top-left corner
        {{0, 0, 47, 45}, {90, 60, 47, 45}, {0, 0, 120, 100}},  // off the bottom-right corner
        {{0, 0, 47, 45}, {20, 20, 47, 45}, {30, 25, 13, 9}},   // a small clip inside it
        {{0, 0, 47, 45}, {20, 20, 47, 45}, {80, 80, 10, 10}},  // a clip it misses
        {{5, 5, 1, 3}, {60, 50, 1, 3}, {0, 0, 120, 100}},      // narrower than four pixels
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

// The modulated blend gives SDL_BlitSurface's bytes for a picture with a colour modulation, an alpha one,
// or both (glyphs drawn in a colour, fading), clipped.
TEST_F(SdlSoftBlitTest, BlendModulatedMatchesSdlBlitSurface) {
    std::mt19937 random(3);
    SdlSurfacePtr picture = Noise(37, 29, random);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const SDL_Rect clip{0, 0, 90, 70};
    for (const SDL_Color mod : {SDL_Color{255, 216, 74, 255}, SDL_Color{255, 255, 255, 128},
                                SDL_Color{10, 200, 255, 77}, SDL_Color{0, 0, 0, 255}}) {
        for (const SDL_Rect dst : {SDL_Rect{5, 6, 37, 29}, SDL_Rect{-4, 50, 37, 29}}) {
            SdlSurfacePtr expected = Noise(90, 70, random);
            SdlSurfacePtr actual = Copy(expected.get());
            SDL_SetSurfaceColorMod(picture.get(), mod.r, mod.g, mod.b);
            SDL_SetSurfaceAlphaMod(picture.get(), mod.a);
            SDL_Rect src{0, 0, 37, 29};
            SDL_Rect d = dst;
            SDL_BlitSurface(picture.get(), &src, expected.get(), &d);
            ASSERT_TRUE(SdlSoftBlit::BlendModulated(*picture, {0, 0, 37, 29}, *actual, dst, clip, mod));
            EXPECT_EQ(FirstDifference(expected.get(), actual.get()), "")
                << "mod " << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << "," << int(mod.a)
                << " at " << dst.x << "," << dst.y;
        }
    }
}

// The scaled blend gives SDL_BlitScaled's bytes for stretches and shrinks by a pixel or more, plain and
// modulated; where a clip cuts the copy, the pixels inside the clip are those of the whole copy, and the
// target outside it is left as it was.
TEST_F(SdlSoftBlitTest, BlendScaledMatchesSdlBlitScaled) {
    std::mt19937 random(5);
    const SDL_Rect clip{0, 0, 160, 150};
    const SDL_Color plain{255, 255, 255, 255};
    for (const SDL_Color mod : {plain, SDL_Color{255, 180, 90, 255}, SDL_Color{200, 255, 255, 128}}) {
        for (const auto [sw, sh, dw, dh] :
             {std::array{43, 43, 44, 43}, std::array{43, 44, 43, 43}, std::array{45, 45, 46, 47},
              std::array{44, 43, 43, 44}, std::array{30, 20, 61, 41}, std::array{64, 64, 13, 7},
              std::array{3, 3, 2, 5}}) {
            SdlSurfacePtr picture = Noise(sw + 4, sh + 2, random);
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(picture.get(), mod.r, mod.g, mod.b);
            SDL_SetSurfaceAlphaMod(picture.get(), mod.a);
            const SDL_Rect src{2, 1, sw, sh};
            const SDL_Rect dst{17, 23, dw, dh};
            SdlSurfacePtr expected = Noise(160, 150, random);
            SdlSurfacePtr actual = Copy(expected.get());
            SDL_Rect s = src;
            SDL_Rect d = dst;
            SDL_BlitScaled(picture.get(), &s, expected.get(), &d);
            ASSERT_TRUE(SdlSoftBlit::BlendScaled(*picture, src, *actual, dst, clip, mod));
            EXPECT_EQ(FirstDifference(expected.get(), actual.get()), "")
                << sw << "x" << sh << " to " << dw << "x" << dh << ", mod " << int(mod.r) << "," << int(mod.g)
                << "," << int(mod.b) << "," << int(mod.a);
        }
    }
    SdlSurfacePtr picture = Noise(20, 20, random);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{30, 5, 27, 23};
    for (const SDL_Rect cut : {SDL_Rect{0, 0, 40, 40}, SDL_Rect{35, 0, 60, 60}, SDL_Rect{0, 11, 60, 60},
                               SDL_Rect{33, 9, 12, 8}, SDL_Rect{0, 0, 10, 10}}) {
        // SDL's copy of the whole picture, then the target outside the clip put back.
        SdlSurfacePtr before = Noise(60, 40, random);
        SdlSurfacePtr expected = Copy(before.get());
        SdlSurfacePtr actual = Copy(before.get());
        SDL_Rect s{0, 0, 20, 20};
        SDL_Rect d = dst;
        SDL_BlitScaled(picture.get(), &s, expected.get(), &d);
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                const SDL_Point p{x, y};
                if (!SDL_PointInRect(&p, &cut)) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(expected->pixels) +
                                                          y * expected->pitch);
                    row[x] =
                        reinterpret_cast<Uint32*>(static_cast<Uint8*>(before->pixels) + y * before->pitch)[x];
                }
            }
        }
        ASSERT_TRUE(SdlSoftBlit::BlendScaled(*picture, {0, 0, 20, 20}, *actual, dst, cut));
        EXPECT_EQ(FirstDifference(expected.get(), actual.get()), "")
            << "cut to " << cut.x << "," << cut.y << " " << cut.w << "x" << cut.h;
    }
    EXPECT_FALSE(SdlSoftBlit::BlendScaled(*picture, {10, 10, 20, 20}, *picture, dst, {0, 0, 20, 20}))
        << "a source rectangle outside the picture";
}

// The renderer draws the same bytes whether sprites and glyphs are blended straight into the surface or
// through SDL_RenderCopy: tinted, half transparent, scaled a pixel off their raster, turned, flipped, cut by
// the edge of the view or by a clip, part of a picture, glyphs white, coloured and fading, in a view that
// does not start at the target's corner. (A scaled copy cut by an edge is drawn as the whole copy would
// be, where SDL shifts it by its rounding: BlendScaledMatchesSdlBlitScaled holds that case.)
TEST_F(SdlSoftBlitTest, DirectBlendDrawsWhatSdlDraws) {
    std::string error;
    auto sprite =
        platform::Sprite::FromBytes("blob.svg", platform::Sprite::Format::Svg,
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='19'>"
                                    "<circle cx='10' cy='9' r='8' fill='#e04020' fill-opacity='0.7'/>"
                                    "<rect x='4' y='3' width='9' height='5' fill='#20a0ff'/></svg>",
                                    error);
    ASSERT_NE(sprite, nullptr) << error;
    using platform::Color;
    using platform::SpriteQuad;
    auto quad = [&](platform::Vec2 center, platform::Vec2 size, Color color, float angle = 0.0f) {
        SpriteQuad q;
        q.sprite = sprite.get();
        q.center = center;
        q.size = size;
        q.color = color;
        q.angle = angle;
        return q;
    };
    std::vector<SpriteQuad> quads = {
        quad({40, 50}, {43.2f, 43.2f}, Color::White()),
        quad({41.3f, 95.6f}, {43.2f, 43.2f}, {1.0f, 0.7f, 0.6f, 1.0f}),
        quad({90, 60}, {37.5f, 41.0f}, {1.0f, 1.0f, 1.0f, 0.5f}),
        quad({120, 140}, {45.0f, 45.0f}, {0.5f, 1.0f, 0.8f, 0.9f}, 33.0f),
        quad({60, 150}, {30.0f, 28.0f}, Color::White(), 250.0f),
        quad({5, 5}, {44.0f, 44.0f}, {0.9f, 0.9f, 1.0f, 1.0f}),  // off the bottom-left of the view
        quad({150, 10}, {50.0f, 50.0f}, Color::White(), 45.0f),  // turned, off the bottom-right
    };
    SpriteQuad flipped = quad({100, 200}, {40, 40}, {1.0f, 0.5f, 0.5f, 1.0f});
    flipped.flipX = true;
    quads.push_back(flipped);
    // At their raster's size (twice the picture's), turned half a turn or barely, flipped: mirrored copies.
    quads.push_back(quad({150, 120}, {40, 38}, Color::White(), 180.0f));
    quads.push_back(quad({158, 200}, {40, 38}, {0.6f, 1.0f, 0.7f, 1.0f}, 180.0f));  // off the right
    SpriteQuad mirrored = quad({30, 120}, {40, 38}, {1.0f, 1.0f, 1.0f, 0.6f}, 0.3f);
    mirrored.flipY = true;
    quads.push_back(mirrored);
    SpriteQuad both = quad({100, 160}, {40, 38}, Color::White(), 179.8f);
    both.flipX = true;
    quads.push_back(both);
    SpriteQuad part = quad({20, 200}, {30, 20}, Color::White());
    part.uvMin = {0.25f, 0.0f};
    part.uvMax = {1.0f, 0.6f};
    part.rasterSize = {40, 38};
    quads.push_back(part);

    std::vector<platform::GlyphQuad> glyphs;
    const Color inks[] = {
        Color::White(), {1.0f, 0.85f, 0.29f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.5f}, {0.2f, 0.9f, 0.4f, 0.7f}};
    for (int i = 0; i < 12; ++i) {
        glyphs.push_back({static_cast<char32_t>(U"Ag+9Wy%@QjX8"[i]),
                          {-6.0f + 15.0f * static_cast<float>(i), 40.0f + 9.0f * static_cast<float>(i % 3)},
                          inks[i % 4]});
    }
    auto draw = [&](bool direct) {
        auto renderer = platform::SdlRenderer::CreateOffscreen({200, 260}, error);
        renderer->SetDirectBlend(direct);
        // The last frames draw from the caches, every size steady with a raster of its own.
        for (std::uint64_t frame = 0; frame < platform::SdlSpriteCache::kSteadyFrames + 2; ++frame) {
            renderer->BeginFrame({0.1f, 0.2f, 0.3f, 1.0f}, {20, 10, 160, 240}, Color::Black());
            for (const SpriteQuad& q : quads) {
                renderer->DrawQuad(q);
            }
            renderer->SetClip(platform::Rect{30, 30, 50, 40});
            renderer->DrawQuad(quad({50, 45}, {60, 57}, {1.0f, 1.0f, 0.5f, 0.8f}));  // at its raster's size
            renderer->DrawQuad(quad({65, 50}, {21.6f, 22.4f}, Color::White()));  // scaled, inside the clip
            renderer->DrawQuad(quad({55, 50}, {40, 40}, Color::White(), 20.0f));
            renderer->DrawGlyphs(platform::FontStyle::Regular, 22, glyphs);
            renderer->SetClip(std::nullopt);
            renderer->DrawGlyphs(platform::FontStyle::Bold, 30, glyphs);
            renderer->EndFrame();
        }
        return renderer;
    };
    auto direct = draw(true);
    auto sdl = draw(false);
    EXPECT_EQ(FirstDifference(direct->surface(), sdl->surface()), "");
    const auto corner = direct->PixelAt({40, 40});
    ASSERT_TRUE(corner.has_value());
    EXPECT_NE(corner->b, Color(0.1f, 0.2f, 0.3f, 1.0f).b) << "the sprites were drawn";
}

}  // namespace

namespace {

// A square of two triangles sharing its diagonal, half transparent, with a colour per corner: each pixel
// inside is blended once (none twice on the shared edge), none outside or past the clip, and the colours
// run from corner to corner.
TEST(SdlSoftBlitTriangleTest, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    SdlSurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(target.get(), nullptr, 0xFF000000u);
    const SDL_FPoint square[4] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
    const SDL_Color left{200, 0, 0, 128};
    const SDL_Color right{0, 0, 200, 128};
    const SDL_Color corners[4] = {left, right, right, left};
    const SDL_Rect clip{0, 0, 24, 16};  // cuts the bottom two rows of the square
    SdlSoftBlit::BlendTriangle(*target, clip, {square[0], square[1], square[2]},
                               {corners[0], corners[1], corners[2]});
    SdlSoftBlit::BlendTriangle(*target, clip, {square[0], square[2], square[3]},
                               {corners[0], corners[2], corners[3]});
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Uint32 p =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch)[x];
            const Uint32 red = (p >> 16) & 0xFF;
            const Uint32 blue = p & 0xFF;
            if (x < 2 || x >= 18 || y < 2 || y >= 16) {
                EXPECT_EQ(p, 0xFF000000u) << x << "," << y;
                continue;
            }
            // Blended once over black: half the corner colours' mix (twice would be near three quarters).
            const float t = (static_cast<float>(x) + 0.5f - 2.0f) / 16.0f;
            EXPECT_NEAR(static_cast<float>(red), 200.0f * (1.0f - t) * 128.0f / 255.0f, 1.5f)
                << x << "," << y;
            EXPECT_NEAR(static_cast<float>(blue), 200.0f * t * 128.0f / 255.0f, 1.5f) << x << "," << y;
        }
    }
}

}  // namespace
