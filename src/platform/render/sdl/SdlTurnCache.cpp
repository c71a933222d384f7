#include "platform/render/sdl/SdlTurnCache.h"

#include <cmath>
#include <functional>

#include "platform/render/sdl/SdlCacheBudget.h"

namespace platform {

std::size_t SdlTurnCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.source);
    for (int v : {k.rect.x, k.rect.y, k.rect.w, k.rect.h, k.size.x, k.size.y, k.angle, k.flip}) {
        h = h * 1000003u ^ std::hash<int>()(v);
    }
    return h;
}

std::size_t SdlTurnCache::PixelsOf(const Entry& entry) {
    const auto pixels =
        static_cast<std::size_t>(entry.view.size.x) * static_cast<std::size_t>(entry.view.size.y);
    return entry.pixels ? pixels * 2 : pixels;
}

int SdlTurnCache::WholeDegrees(double angleDegrees) {
    const int angle = static_cast<int>(std::lround(angleDegrees)) % 360;
    return angle < 0 ? angle + 360 : angle;
}

Vec2Int SdlTurnCache::Box(Vec2Int size, int angle) {
    const double rad = angle * M_PI / 180.0;
    const double c = std::fabs(std::cos(rad));
    const double s = std::fabs(std::sin(rad));
    return {static_cast<int>(std::ceil(size.x * c + size.y * s)) + 2,
            static_cast<int>(std::ceil(size.x * s + size.y * c)) + 2};
}

const SdlTurnCache::Turned* SdlTurnCache::Find(std::uint64_t sourceKey, const SDL_Rect& sourceRect,
                                               Vec2Int size, double angleDegrees, SDL_RendererFlip flip) {
    const Key key{sourceKey, sourceRect, size, WholeDegrees(angleDegrees), static_cast<int>(flip)};
    if (auto it = m_Entries.find(key); it != m_Entries.end()) {
        it->second.lastUsed = m_Frame;
        return &it->second.view;
    }
    return nullptr;
}

const SdlTurnCache::Turned* SdlTurnCache::Get(std::uint64_t sourceKey, SDL_Texture* source,
                                              const SDL_Rect& sourceRect, Vec2Int size, double angleDegrees,
                                              SDL_RendererFlip flip) {
    if (const Turned* kept = Find(sourceKey, sourceRect, size, angleDegrees, flip)) {
        return kept;
    }
    const int angle = WholeDegrees(angleDegrees);
    const Key key{sourceKey, sourceRect, size, angle, static_cast<int>(flip)};
    const Vec2Int box = Box(size, angle);
    Entry entry;
    entry.texture.reset(
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.x, box.y));
    if (!entry.texture) {
        return nullptr;
    }
    SDL_Texture* previousTarget = SDL_GetRenderTarget(m_Renderer);
    SDL_SetRenderTarget(m_Renderer, entry.texture.get());
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    // Copied, not blended, so the picture keeps its own alpha for the blend when it is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect dst{(box.x - size.x) / 2, (box.y - size.y) / 2, size.x, size.y};
    SDL_RenderCopyEx(m_Renderer, source, &sourceRect, &dst, angle, nullptr, flip);
    SDL_SetTextureBlendMode(source, mode);
    if (m_KeepPixels) {
        entry.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, box.x, box.y, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    if (entry.pixels && SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                             entry.pixels->pixels, entry.pixels->pitch) != 0) {
        entry.pixels.reset();
    }
    SDL_SetRenderTarget(m_Renderer, previousTarget);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.view = {entry.texture.get(), box, entry.pixels.get()};
    entry.lastUsed = m_Frame;
    m_Pixels += PixelsOf(entry);
    return &m_Entries.emplace(key, std::move(entry)).first->second.view;
}

void SdlTurnCache::EndFrame() {
    ++m_Frame;
    SweepCache(m_Entries, m_Frame, kKeepFrames, 60, m_Pixels, m_PixelBudget, PixelsOf);
}

}  // namespace platform
