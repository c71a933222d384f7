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
class SdlTurnCache {
public:
    struct Turned {
        SDL_Texture* texture = nullptr;
        Vec2Int size;  // the turned picture's bounding box
        // The texture's pixels read back in ARGB8888 (with KeepPixels), for blending them straight onto
        // an offscreen target; null when not kept or not readable.
        const SDL_Surface* pixels = nullptr;
    };

    explicit SdlTurnCache(SDL_Renderer* renderer, std::size_t pixelBudget = kPixelBudget)
        : m_Renderer(renderer), m_PixelBudget(pixelBudget) {}

    // `source`, part `sourceRect`, drawn `size` pixels large, turned `angleDegrees` clockwise on SDL's screen
    // and flipped as `flip` says; `sourceKey` names the source raster (a texture pointer can be reused).
    const Turned* Get(std::uint64_t sourceKey, SDL_Texture* source, const SDL_Rect& sourceRect, Vec2Int size,
                      double angleDegrees, SDL_RendererFlip flip);
    // The copy Get would give, if one is kept (no source needed), else null.
    const Turned* Find(std::uint64_t sourceKey, const SDL_Rect& sourceRect, Vec2Int size, double angleDegrees,
                       SDL_RendererFlip flip);
    void EndFrame();
    // The whole degrees, 0 to 359, a copy is made for.
    static int WholeDegrees(double angleDegrees);
    // The turned copy of a picture of `size` pixels at `angle` whole degrees: its bounding box and a pixel
    // more on each side; the picture sits at its centre, (box - size) / 2 from its corner.
    static Vec2Int Box(Vec2Int size, int angle);
    // Copies are read back into `Turned::pixels` from now on.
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

    // The texture's pixels and their copy read back.
    static std::size_t PixelsOf(const Entry& entry);

    SDL_Renderer* m_Renderer;
    std::unordered_map<Key, Entry, KeyHash> m_Entries;
    std::size_t m_PixelBudget;
    std::size_t m_Pixels = 0;
    std::uint64_t m_Frame = 0;
    bool m_KeepPixels = false;
};

}  // namespace platform
