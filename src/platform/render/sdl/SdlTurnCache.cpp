/*
 * Keeps copies of pictures already turned to a whole degree, so drawing one again at the same
 * size, angle and flip needs no new turning. Get first tries Find; on a miss it checks its input,
 * measures a box, has Turn fill it and stores the result. An entry then holds either its surface,
 * to which TextureOf can add a texture on demand, or a texture alone, as m_KeepPixels decides.
 * Find and Get stamp entries with m_Frame, and EndFrame passes that count and the running total
 * m_Pixels to the sweep.
 */
#include "platform/render/sdl/SdlTurnCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/sdl/SdlCacheBudget.h"

namespace platform {

std::size_t SdlTurnCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.source);
    // Multiplying before each value is mixed in makes order count, so 20 by 30 and 30 by 20
    // generally hash apart.
    for (int v : {k.rect.x, k.rect.y, k.rect.w, k.rect.h, k.size.x, k.size.y, k.angle, k.flip}) {
        h = h * 1000003u ^ std::hash<int>()(v);
    }
    return h;
}

// Surface and texture count separately: a 100 by 50 box holding both costs 10,000. What Get and
// TextureOf add to m_Pixels has to agree with this, as the sweep is given the same function.
std::size_t SdlTurnCache::PixelsOf(const Entry& entry) {
    const auto pixels =
        static_cast<std::size_t>(entry.view.size.x) * static_cast<std::size_t>(entry.view.size.y);
    return (entry.pixels ? pixels : 0) + (entry.texture ? pixels : 0);
}

int SdlTurnCache::WholeDegrees(double angleDegrees) {
    // The remainder keeps its sign, hence the correction below: -90.4 rounds to -90 and becomes
    // 270, while 359.6 rounds to 360 and becomes 0.
    const int angle = static_cast<int>(std::lround(angleDegrees)) % 360;
    return angle < 0 ? angle + 360 : angle;
}

// The upright rectangle enclosing the turned picture, with two spare pixels each way: 100 by 50
// gives 102 by 52 at 0 degrees and 109 by 109 at 45.
Vec2Int SdlTurnCache::Box(Vec2Int size, int angle) {
    const double rad = angle * M_PI / 180.0;
    const double c = std::fabs(std::cos(rad));
    const double s = std::fabs(std::sin(rad));
    return {static_cast<int>(std::ceil(size.x * c + size.y * s)) + 2,
            static_cast<int>(std::ceil(size.x * s + size.y * c)) + 2};
}

const SdlTurnCache::Turned* SdlTurnCache::Find(std::uint64_t sourceKey, const SDL_Rect& sourceRect,
                                               Vec2Int size, double angleDegrees, SDL_RendererFlip flip) {
    // The source's pixels are not compared, so a sourceKey must stand for the same pixels as long
    // as its entries are kept.
    const Key key{sourceKey, sourceRect, size, WholeDegrees(angleDegrees), static_cast<int>(flip)};
    if (auto it = m_Entries.find(key); it != m_Entries.end()) {
        it->second.lastUsed = m_Frame;
        return &it->second.view;
    }
    return nullptr;
}

// Works backwards from each box pixel to the nearest source pixel, so turning leaves no holes, and
// scales in the same pass.
void SdlTurnCache::Turn(const SDL_Surface& source, const SDL_Rect& sourceRect, Vec2Int size, int angle,
                        SDL_RendererFlip flip, SDL_Surface& box) {
    const double rad = angle * M_PI / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    // The picture's centre in the box, where SDL puts the copy's rectangle.
    const double cx = (box.w - size.x) / 2 + size.x * 0.5;
    // The halving is in whole numbers: a box 109 high around a picture 50 high gives 29 + 25 = 54,
    // not 54.5.
    const double cy = (box.h - size.y) / 2 + size.y * 0.5;
    const double stepX = static_cast<double>(sourceRect.w) / size.x;
    const double stepY = static_cast<double>(sourceRect.h) / size.y;
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    for (int y = 0; y < box.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(box.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * box.pitch);
        const double dy = y + 0.5 - cy;
        for (int x = 0; x < box.w; ++x) {
            const double dx = x + 0.5 - cx;
            // Turned back: where in the upright picture this pixel's centre falls.
            const double u = dx * c + dy * s + size.x * 0.5;
            const double v = -dx * s + dy * c + size.y * 0.5;
            // Zero is fully transparent in ARGB8888, which clears the corners outside the picture.
            Uint32 pixel = 0;
            if (u >= 0.0 && v >= 0.0 && u < size.x && v < size.y) {
                // The product can round up to the rectangle's full width, so it is held to the
                // last column before any mirroring.
                int column = std::min(sourceRect.w - 1, static_cast<int>(u * stepX));
                int line = std::min(sourceRect.h - 1, static_cast<int>(v * stepY));
                column = flipX ? sourceRect.w - 1 - column : column;
                line = flipY ? sourceRect.h - 1 - line : line;
                const auto* from = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(source.pixels) +
                    static_cast<std::ptrdiff_t>(sourceRect.y + line) * source.pitch);
                pixel = from[sourceRect.x + column];
            }
            row[x] = pixel;
        }
    }
}

const SdlTurnCache::Turned* SdlTurnCache::Get(std::uint64_t sourceKey, const SDL_Surface& source,
                                              const SDL_Rect& sourceRect, Vec2Int size, double angleDegrees,
                                              SDL_RendererFlip flip) {
    if (const Turned* kept = Find(sourceKey, sourceRect, size, angleDegrees, flip)) {
        return kept;
    }
    // Turn divides by the size and reads 32-bit pixels without bounds checks, so it relies on
    // these conditions.
    if (sourceRect.x < 0 || sourceRect.y < 0 || sourceRect.w <= 0 || sourceRect.h <= 0 ||
        sourceRect.x + sourceRect.w > source.w || sourceRect.y + sourceRect.h > source.h || size.x <= 0 ||
        size.y <= 0 || source.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    const int angle = WholeDegrees(angleDegrees);
    const Key key{sourceKey, sourceRect, size, angle, static_cast<int>(flip)};
    const Vec2Int box = Box(size, angle);
    Entry entry;
    entry.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, box.x, box.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!entry.pixels) {
        return nullptr;
    }
    Turn(source, sourceRect, size, angle, flip, *entry.pixels);
    entry.lastUsed = m_Frame;
    Entry& kept = m_Entries.emplace(key, std::move(entry)).first->second;
    // Set only once the entry is in the map, because the view points back at the stored entry, not
    // the local one.
    kept.view = {box, kept.pixels.get(), &kept};
    if (!m_KeepPixels) {
        // A window's renderer draws the texture only.
        kept.texture.reset(SDL_CreateTextureFromSurface(m_Renderer, kept.pixels.get()));
        if (!kept.texture) {
            // Nothing has been added to m_Pixels yet, so dropping the entry leaves the total
            // right.
            m_Entries.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_BLEND);
        kept.pixels.reset();
        kept.view.pixels = nullptr;
    }
    m_Pixels += PixelsOf(kept);
    return &kept.view;
}

// If SDL fails, null is returned and the surface stays, so a later call tries again.
SDL_Texture* SdlTurnCache::TextureOf(const Turned& turned) {
    Entry& entry = *turned.entry;
    if (!entry.texture && entry.pixels) {
        entry.texture.reset(SDL_CreateTextureFromSurface(m_Renderer, entry.pixels.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            m_Pixels += static_cast<std::size_t>(turned.size.x) * static_cast<std::size_t>(turned.size.y);
        }
    }
    return entry.texture.get();
}

// The count moves on first, so entries used in the frame just drawn are already one frame old when
// swept.
void SdlTurnCache::EndFrame() {
    ++m_Frame;
    SweepCache(m_Entries, m_Frame, kKeepFrames, 60, m_Pixels, m_PixelBudget, PixelsOf);
}

}  // namespace platform
