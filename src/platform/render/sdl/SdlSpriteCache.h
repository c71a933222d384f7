#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

class Sprite;

// Textures made from sprites. A PNG becomes one texture; an SVG is rasterised at the whole-pixel size it is
// drawn, so it is sharp and, drawn at that size, copied without scaling (the fast path of the software
// renderer). A sprite drawn at a steady size costs one raster; one whose size animates costs one per size
// it passes through. Textures unused for a while are let go, and the oldest go early once the textures
// kept pass a budget of pixels (a sprite that grows or fades every frame would otherwise pile them up).
class SdlSpriteCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        Vec2Int size;           // pixels
        std::uint64_t key = 0;  // names this raster for as long as the process runs
        bool tinted = false;    // the tint is already in its pixels
        // The texture's very pixels in ARGB8888, for blending them straight onto an offscreen target
        // (software renderer only; null where the texture holds another format).
        const SDL_Surface* pixels = nullptr;
    };

    explicit SdlSpriteCache(SDL_Renderer* renderer, std::size_t pixelBudget = kPixelBudget);

    // The texture for `sprite` drawn with its whole image at `drawnSize` pixels, or null when the sprite
    // cannot be decoded (reported once per sprite). For the software renderer a tint other than white is
    // baked into a raster of its own: its blitter copies plain pixels several times faster than it
    // multiplies them by a colour.
    const Texture* Get(const Sprite& sprite, Vec2 drawnSize, Color tint = Color::White());
    // Lets go of textures not used during the last `kKeepFrames` frames, and of the least recently used
    // ones (never those of the frame just drawn) while more pixels than the budget are kept.
    void EndFrame();

    std::size_t textureCount() const { return m_Entries.size(); }
    // The pixels of the textures and tinting copies kept.
    std::size_t pixelCount() const { return m_Pixels; }
    // The raster width for an SVG of `natural` pixels drawn at `drawnSize` pixels: the larger of the two
    // scales, so neither axis is drawn from too few pixels.
    static int RasterWidth(Vec2Int natural, Vec2 drawnSize);

    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kPixelBudget = std::size_t{16} << 20;  // 64 MB of ARGB

private:
    struct Key {
        std::uint64_t raster;  // sprite id and raster width
        std::uint32_t tint;    // RGBA bytes; 0xFFFFFFFF for none
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.raster * 31u + k.tint);
        }
    };
    struct Entry {
        SdlTexturePtr texture;
        // Kept for tinting and blending (software renderer): an untinted raster's pixels in ARGB8888, or
        // a tinted copy's own.
        SdlSurfacePtr pixels;
        std::uint64_t lastUsed = 0;
        Texture view;
    };

    SdlSurfacePtr Rasterise(const Sprite& sprite, int width);
    bool MakeTexture(Entry& entry, SDL_Surface* surface, const Sprite& sprite);
    // Keeps `pixels` (ARGB8888) with `entry`, and offers them for blending when the texture holds the same.
    static void KeepPixels(Entry& entry, SdlSurfacePtr pixels);
    Entry& Insert(const Key& key, Entry entry);
    static std::size_t PixelsOf(const Entry& entry);

    SDL_Renderer* m_Renderer;
    SDL_ScaleMode m_ScaleMode;
    bool m_BakeTints;
    std::unordered_map<Key, Entry, KeyHash> m_Entries;
    std::size_t m_PixelBudget;
    std::size_t m_Pixels = 0;
    std::uint64_t m_NextKey = 1;
    std::unordered_set<std::uint64_t> m_Failed;  // sprite ids already reported
    std::uint64_t m_Frame = 0;
};

}  // namespace platform
