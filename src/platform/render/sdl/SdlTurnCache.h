#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/math/Vec2Int.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

// Turned copies of sprite rasters for the software renderer, which would otherwise rotate the pixels of a
// turned sprite anew each time it draws one. Each copy is made once per whole degree, size and flip, and
// let go when unused for a while, or early, oldest first, once the copies kept pass a budget of pixels (a
// large sprite that spins makes one a frame); a turned sprite then costs a plain copy, like an upright one.
// A copy is turned here, from the raster's pixels, as SDL turns a texture with the nearest pixel, and gets
// an SDL texture only when one is asked for (TextureOf): blending straight from its pixels needs none.
class SdlTurnCache {
    struct Entry;

public:
    struct Turned {
        Vec2Int size;  // the turned picture's bounding box
        // The copy's pixels in ARGB8888, for blending them straight onto an offscreen target; null unless
        // kept (KeepPixels).
        const SDL_Surface* pixels = nullptr;
        Entry* entry = nullptr;  // where it is kept
    };

    explicit SdlTurnCache(SDL_Renderer* renderer, std::size_t pixelBudget = kPixelBudget)
        : m_Renderer(renderer), m_PixelBudget(pixelBudget) {}

    // `source` (ARGB8888 pixels), part `sourceRect`, drawn `size` pixels large, turned `angleDegrees`
    // clockwise on SDL's screen and flipped as `flip` says; `sourceKey` names the source raster (a surface
    // pointer can be reused). Null when `sourceRect` is not inside `source` or no copy can be made.
    const Turned* Get(std::uint64_t sourceKey, const SDL_Surface& source, const SDL_Rect& sourceRect,
                      Vec2Int size, double angleDegrees, SDL_RendererFlip flip);
    // The SDL texture of a copy Get gave this frame, made now if it has none yet; null when SDL cannot.
    SDL_Texture* TextureOf(const Turned& turned);
    // The turned copy itself: each pixel of a box of `box` pixels takes the source pixel under its centre
    // (nearest), the picture `size` pixels large at the box's centre, turned `angle` degrees clockwise
    // (y down) after the flip; transparent outside it.
    static void Turn(const SDL_Surface& source, const SDL_Rect& sourceRect, Vec2Int size, int angle,
                     SDL_RendererFlip flip, SDL_Surface& box);
    // The copy Get would give, if one is kept (no source needed), else null.
    const Turned* Find(std::uint64_t sourceKey, const SDL_Rect& sourceRect, Vec2Int size, double angleDegrees,
                       SDL_RendererFlip flip);
    void EndFrame();
    // The whole degrees, 0 to 359, a copy is made for.
    static int WholeDegrees(double angleDegrees);
    // The turned copy of a picture of `size` pixels at `angle` whole degrees: its bounding box and a pixel
    // more on each side; the picture sits at its centre, (box - size) / 2 from its corner.
    static Vec2Int Box(Vec2Int size, int angle);
    // Copies keep their pixels in `Turned::pixels` from now on.
    void KeepPixels() { m_KeepPixels = true; }
    std::size_t size() const { return m_Entries.size(); }
    std::size_t pixelCount() const { return m_Pixels; }

    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kPixelBudget = std::size_t{2} << 20;  // 8 MB of ARGB

private:
    struct Key {
        std::uint64_t source;
        SDL_Rect rect;
        Vec2Int size;
        int angle;
        int flip;
        bool operator==(const Key& o) const {
            return source == o.source && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
                   rect.h == o.rect.h && size == o.size && angle == o.angle && flip == o.flip;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SdlTexturePtr texture;
        SdlSurfacePtr pixels;
        Turned view;
        std::uint64_t lastUsed = 0;
    };

    // The copy's pixels and its texture's, if made.
    static std::size_t PixelsOf(const Entry& entry);

    SDL_Renderer* m_Renderer;
    std::unordered_map<Key, Entry, KeyHash> m_Entries;
    std::size_t m_PixelBudget;
    std::size_t m_Pixels = 0;
    std::uint64_t m_Frame = 0;
    bool m_KeepPixels = false;
};

}  // namespace platform
