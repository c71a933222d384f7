/*
 * Turns sprites into rasters and textures and holds them for reuse, keyed by sprite id, raster
 * width and baked tint. A request for a whole sprite goes through Get, which takes the exact
 * raster, else one of a near width, else decodes at once; a large raster is made on a worker while
 * another stands in. GetPart makes just the visible piece of a large vector picture. EndFrame must
 * run once per frame after drawing: it moves the frame count that ages, steadiness and job due
 * times are measured by, takes in the workers' rasters and lets old entries go.
 */
#include "platform/render/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlCacheBudget.h"
#include "platform/render/sdl/SdlSpriteDecode.h"
#include "platform/services/Log.h"

namespace platform {

namespace {

// The longest side of a vector raster; it also keeps widths far below the 24 bits a key has for
// them.
constexpr int kMaxRasterSide = 4096;
// Fills the low 24 bits of a key, which hold the width for a vector sprite; the sprite id sits
// above them.
constexpr std::uint64_t kWholeImage = 0xffffff;  // the size key of a PNG's one texture

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::size_t pixelBudget)
    : m_Renderer(renderer), m_PixelBudget(pixelBudget) {
    // The software renderer scales fastest without filtering (rasters are drawn at their size anyway),
    // and blends plain pixels fastest.
    SDL_RendererInfo info{};
    // `info` starts zeroed, so if this call fails the flags read as 0 and the renderer is treated
    // as not being the software one.
    SDL_GetRendererInfo(renderer, &info);
    m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_ScaleMode = m_Software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    m_BakeTints = m_Software;
}

// The larger of the two stretches decides, so the raster is not too small along either axis; fabs
// is there because a flipped sprite may have a negative size. A 100x50 sprite drawn at -200x50
// gives scales 2 and 1, so width 200. A 100x200 sprite drawn at 4000x8000 asks for scale 40, but
// the longest side allows 20.48, so the width is 2048 and the height 4096. Both natural sides must
// be above zero, as they are divisors.
int SdlSpriteCache::RasterWidth(Vec2Int natural, Vec2 drawnSize) {
    const float scale = std::max(std::fabs(drawnSize.x) / static_cast<float>(natural.x),
                                 std::fabs(drawnSize.y) / static_cast<float>(natural.y));
    const float largest =
        static_cast<float>(kMaxRasterSide) / static_cast<float>(std::max(natural.x, natural.y));
    const float clamped = std::min(scale, largest);
    return std::max(1, static_cast<int>(std::lround(clamped * static_cast<float>(natural.x))));
}

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Overwrites the whole view, so KeepPixels and the `tinted` flag must come after it. In lazy mode
// it succeeds without a texture, and TextureOf makes one from the kept pixels when it is first
// wanted.
bool SdlSpriteCache::MakeTexture(Entry& entry, SDL_Surface* surface, const std::string& name) {
    entry.view = {nullptr, {surface->w, surface->h}, m_NextKey++, false};
    if (m_Lazy) {
        return true;
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(m_Renderer, surface));
    if (!entry.texture) {
        Log::Error(name + ": cannot make a texture (" + SDL_GetError() + ")");
        return false;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), m_ScaleMode);
    entry.view.texture = entry.texture.get();
    return true;
}

// Gives the view's texture, or makes it from the entry's pixels if there is none yet; null when
// there are no pixels to make it from or SDL fails. It needs `view.entry`, which is set once the
// entry is in its final place.
SDL_Texture* SdlSpriteCache::TextureOf(const Texture& texture) {
    Entry* entry = texture.entry;
    if (texture.texture != nullptr || entry == nullptr || !entry->pixels) {
        return texture.texture;
    }
    entry->texture.reset(SDL_CreateTextureFromSurface(m_Renderer, entry->pixels.get()));
    if (!entry->texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry->texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry->texture.get(), m_ScaleMode);
    entry->view.texture = entry->texture.get();
    // Insert counted this entry before it had a texture, so the texture's share is added here to
    // keep the total in step with PixelsOf.
    m_Pixels += static_cast<std::size_t>(texture.size.x) * static_cast<std::size_t>(texture.size.y);
    return entry->view.texture;
}

// Takes ownership of the surface; `view.pixels` is a plain pointer into the entry and lasts as
// long as the entry holds it.
void SdlSpriteCache::KeepPixels(Entry& entry, SdlSurfacePtr pixels) {
    // Every raster is ARGB8888 (see Rasterise), and so is a texture made from one.
    entry.pixels = std::move(pixels);
    if (entry.pixels && entry.pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        entry.view.pixels = entry.pixels.get();
    }
}

// Texture and kept pixels each count in full: a 100x50 entry holding both costs 10000.
std::size_t SdlSpriteCache::PixelsOf(const Entry& entry) {
    const auto pixels =
        static_cast<std::size_t>(entry.view.size.x) * static_cast<std::size_t>(entry.view.size.y);
    return pixels * ((entry.texture ? 1 : 0) + (entry.pixels ? 1 : 0));
}

// The key must not be held yet: emplace would keep the old entry, and its pixels would be counted
// a second time. The view's back pointer is set only now, since the entry has just been moved to
// its lasting address; a std::map does not move its nodes.
std::map<SdlSpriteCache::Key, SdlSpriteCache::Entry>::iterator SdlSpriteCache::Insert(const Key& key,
                                                                                      Entry entry) {
    const auto it = m_Entries.emplace(key, std::move(entry)).first;
    it->second.view.entry = &it->second;
    m_Pixels += PixelsOf(it->second);
    return it;
}

// True once a size has been asked for in an unbroken run of frames, kSteadyFrames after the run
// began. Asked in frames 10, 11 and 12, the run still starts at 10; asked next in 14, it starts
// over there. Further calls in the same frame change nothing.
bool SdlSpriteCache::Steady(std::uint64_t raster) {
    const auto [it, fresh] = m_Asked.try_emplace(raster, Asked{m_Frame, m_Frame});
    Asked& asked = it->second;
    if (asked.last + 1 < m_Frame) {
        asked.first = m_Frame;  // a new run of frames
    }
    asked.last = m_Frame;
    return m_Frame - asked.first >= kSteadyFrames;
}

// Looks among the sprite's untinted rasters from width / ratio to width * ratio, and takes the
// narrowest that is at least `width`, else the widest below it. For width 100 and ratio 2, with
// 60, 90 and 130 held, it passes 60 and 90 and stops at 130; without 130 it returns 90. It relies
// on keys being ordered by raster first.
std::map<SdlSpriteCache::Key, SdlSpriteCache::Entry>::iterator SdlSpriteCache::Nearest(std::uint64_t id,
                                                                                       int width,
                                                                                       float ratio) {
    const auto lowest = static_cast<std::uint64_t>(std::floor(static_cast<float>(width) / ratio));
    // The cap keeps the bound within the low 24 bits, so that it cannot run into the id bits of
    // the key.
    const auto highest = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(static_cast<float>(width) * ratio)), kWholeImage - 1);
    const std::uint64_t base = id << 24;
    auto best = m_Entries.end();
    for (auto it = m_Entries.lower_bound({base | lowest, 0}); it != m_Entries.end(); ++it) {
        const std::uint64_t raster = it->first.raster;
        if (raster > (base | highest)) {
            break;
        }
        // A tinted entry already has a colour multiplied in, so it cannot stand in for the plain
        // picture.
        if (it->first.tint != 0xFFFFFFFFu) {
            continue;
        }
        best = it;
        if ((raster & 0xffffff) >= static_cast<std::uint64_t>(width)) {
            break;  // the smallest raster at least as wide
        }
    }
    return best;
}

const SdlSpriteCache::Texture* SdlSpriteCache::Get(const Sprite& sprite, Vec2 drawnSize, Color tint) {
    if (m_Failed.contains(sprite.id())) {
        return nullptr;
    }
    const int width = sprite.isVector() ? RasterWidth(sprite.pixelSize(), drawnSize) : 0;
    const std::uint64_t size = sprite.isVector() ? static_cast<std::uint64_t>(width) : kWholeImage;
    const Key plainKey{(sprite.id() << 24) | size, 0xFFFFFFFFu};
    auto plain = m_Entries.find(plainKey);
    // Steady records the request, so it is called last, and only for a vector size that is not
    // held.
    const bool steady = plain == m_Entries.end() && sprite.isVector() && Steady(plainKey.raster);
    if (plain == m_Entries.end() && sprite.isVector() && kWorkers) {
        // A large raster is made on a worker while a raster within 2x stands in; sizes met briefly still
        // borrow one within 15 % without asking for their own.
        const float aspect =
            static_cast<float>(sprite.pixelSize().y) / static_cast<float>(sprite.pixelSize().x);
        const auto pixels =
            static_cast<std::size_t>(static_cast<float>(width) * static_cast<float>(width) * aspect);
        if (pixels >= kWorkerPixels) {
            // A steady size skips the close match, so that it gets its own raster made even though
            // a close one could go on being drawn.
            const auto near = steady ? m_Entries.end() : Nearest(sprite.id(), width, kReuseRatio);
            plain = near != m_Entries.end() ? near : Nearest(sprite.id(), width, kMaxStandInRatio);
            // One job per sprite at a time, so a zoom does not start one for each width it passes.
            // With nothing to stand in, no job is started and the raster is made below, in this
            // frame.
            if (near == m_Entries.end() && plain != m_Entries.end() && !Making(sprite.id())) {
                StartRaster(sprite, plainKey, width);
            }
        }
    }
    if (plain == m_Entries.end() && sprite.isVector() && !steady) {
        plain = Nearest(sprite.id(), width, kReuseRatio);
        // Past this frame's share of new rasters, a moving size waits for a later frame on any raster
        // of its sprite: a zoom would otherwise redo every large picture in the same frame.
        if (plain == m_Entries.end() && m_FrameRasterPixels >= kFrameRasterPixels) {
            plain = Nearest(sprite.id(), width, kMaxStandInRatio);
        }
    }
    if (plain == m_Entries.end()) {
        m_Asked.erase(plainKey.raster);
        Entry entry;
        SdlSurfacePtr surface = Rasterise(sprite, width);
        if (!surface || !MakeTexture(entry, surface.get(), sprite.name())) {
            m_Failed.insert(sprite.id());
            return nullptr;
        }
        // Counted after the raster is made, so the one that passes the frame's share is still
        // finished. The size is read before the surface is moved away.
        m_FrameRasterPixels += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h);
        if (m_Software) {
            KeepPixels(entry, std::move(surface));
        }
        plain = Insert(plainKey, std::move(entry));
    }
    // The plain raster is marked as used even when a tinted copy is drawn, since further tints are
    // baked from it.
    plain->second.lastUsed = m_Frame;
    const Uint8 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    const std::uint32_t packed = (static_cast<std::uint32_t>(r) << 24) |
                                 (static_cast<std::uint32_t>(g) << 16) |
                                 (static_cast<std::uint32_t>(b) << 8) | a;
    // The plain view leaves with `tinted` false, which says that the colour is not in its pixels.
    if (!m_BakeTints || packed == 0xFFFFFFFFu || !plain->second.pixels) {
        return &plain->second.view;
    }
    const Key tintedKey{plain->first.raster, packed};
    auto tinted = m_Entries.find(tintedKey);
    if (tinted == m_Entries.end()) {
        SDL_Surface* source = plain->second.pixels.get();
        SdlSurfacePtr copy(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!copy) {
            return &plain->second.view;
        }
        const int mr = r, mg = g, mb = b, ma = a;
        for (int y = 0; y < copy->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < copy->w; ++x) {
                const Uint32 p = row[x];
                // Multiplies two bytes as fractions of 255, rounded to nearest: 200 by 128 is
                // (25600 + 127) / 255 = 100. A channel at 255 becomes exactly `m`. The mask drops
                // the higher channels left by the shifts below.
                const auto ch = [](Uint32 v, int m) {
                    return static_cast<Uint32>((static_cast<int>(v & 0xFF) * m + 127) / 255);
                };
                row[x] =
                    (ch(p >> 24, ma) << 24) | (ch(p >> 16, mr) << 16) | (ch(p >> 8, mg) << 8) | ch(p, mb);
            }
        }
        Entry entry;
        if (!MakeTexture(entry, copy.get(), sprite.name())) {
            return &plain->second.view;
        }
        entry.view.tinted = true;
        KeepPixels(entry, std::move(copy));
        tinted = Insert(tintedKey, std::move(entry));
    }
    tinted->second.lastUsed = m_Frame;
    return &tinted->second.view;
}

// Also runs on worker threads, so it uses no cache state and hands failures back in `error`
// instead of logging them.
SdlSurfacePtr SdlSpriteCache::Decode(const std::string& bytes, bool vector, int width, std::string& error) {
    return InRenderFormat(DecodeSpriteBytes(bytes, vector, width, error), error);
}

SdlSurfacePtr SdlSpriteCache::InRenderFormat(SdlSurfacePtr surface, std::string& error) {
    if (!surface) {
        error = "cannot decode the image (" + error + ")";
        return surface;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The conversion finishes before reset frees the old surface; if it fails, the surface
        // becomes null and the caller sees a failure.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) {
            error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        }
    }
    return surface;
}

SdlSurfacePtr SdlSpriteCache::Rasterise(const Sprite& sprite, int width) {
    std::string error;
    SdlSurfacePtr surface = Decode(sprite.bytes(), sprite.isVector(), width, error);
    if (!surface) {
        Log::Error(sprite.name() + ": " + error);
    }
    return surface;
}

const SdlSpriteCache::Texture* SdlSpriteCache::GetPart(const Sprite& sprite, int width, RectInt seen,
                                                       RectInt& part) {
    if (!sprite.isVector() || m_Failed.contains(sprite.id()) ||
        Nearest(sprite.id(), width, kMaxStandInRatio) != m_Entries.end()) {
        return nullptr;
    }
    const auto held = m_Parts.find(sprite.id());
    if (held != m_Parts.end()) {
        // Held while it covers what is seen; once it does not, the whole raster is made as without parts.
        const RectInt& p = held->second.pixels;
        if (held->second.width != width || seen.x < p.x || seen.y < p.y ||
            seen.x + seen.width > p.x + p.width || seen.y + seen.height > p.y + p.height) {
            return nullptr;
        }
        held->second.entry.lastUsed = m_Frame;
        part = p;
        return &held->second.entry.view;
    }
    const Vec2Int natural = sprite.pixelSize();
    const auto height = static_cast<int>(
        std::ceil(static_cast<float>(width) * static_cast<float>(natural.y) / static_cast<float>(natural.x)));
    // A margin of an eighth of what is seen on each side, so that a small move of the camera is still held.
    const int x0 = std::max(0, seen.x - seen.width / 8);
    const int y0 = std::max(0, seen.y - seen.height / 8);
    const RectInt wanted{x0, y0, std::min(width, seen.x + seen.width + seen.width / 8) - x0,
                         std::min(height, seen.y + seen.height + seen.height / 8) - y0};
    const auto area = [](int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); };
    // A part pays only for a large raster and when it is at most 60 % of it: of 4000x2000, up to
    // 4.8 million pixels. The sides can be zero or less when what is seen lies outside the
    // picture.
    if (area(width, height) < kWorkerPixels || wanted.width <= 0 || wanted.height <= 0 ||
        area(wanted.width, wanted.height) * 10 > area(width, height) * 6) {
        return nullptr;
    }
    std::string error;
    SdlSurfacePtr surface = InRenderFormat(DecodeSvgPart(sprite.bytes(), width, wanted, error), error);
    if (!surface || surface->w != wanted.width || surface->h != wanted.height) {
        return nullptr;  // the whole raster then, as without parts
    }
    Part& made = m_Parts[sprite.id()];
    made.width = width;
    made.pixels = wanted;
    if (!MakeTexture(made.entry, surface.get(), sprite.name())) {
        // Otherwise the next call would find this part and return a view with nothing in it.
        m_Parts.erase(sprite.id());
        return nullptr;
    }
    if (m_Software) {
        KeepPixels(made.entry, std::move(surface));
    }
    // Parts bypass Insert, so the back pointer that TextureOf needs is set here, and their pixels
    // are not added to the total.
    made.entry.view.entry = &made.entry;
    made.entry.lastUsed = m_Frame;
    part = wanted;
    return &made.entry.view;
}

bool SdlSpriteCache::Making(std::uint64_t id) const {
    return std::any_of(m_Jobs.begin(), m_Jobs.end(),
                       [id](const Job& job) { return (job.key.raster >> 24) == id; });
}

// With all job places taken the request is dropped, not queued; Get asks again while the size is
// still wanted.
void SdlSpriteCache::StartRaster(const Sprite& sprite, const Key& key, int width) {
    if (m_Jobs.size() >= kRasterJobs) {
        return;
    }
    // The worker has its own copy of the bytes, so it does not depend on the sprite staying alive.
    // It only decodes; the texture is made in TakeDueRasters, on the thread that runs the frame.
    m_Jobs.push_back(Job{key, m_Frame + kRasterFrames, sprite.name(),
                         std::async(std::launch::async, [bytes = sprite.bytes(), width]() {
                             std::string error;
                             SdlSurfacePtr surface = Decode(bytes, true, width, error);
                             return std::make_pair(std::move(surface), std::move(error));
                         })});
}

void SdlSpriteCache::TakeDueRasters() {
    // Jobs are started in frame order, and each is due the same number of frames later.
    auto job = m_Jobs.begin();
    for (; job != m_Jobs.end() && job->due <= m_Frame; ++job) {
        // Waits if the worker is not done, so a raster arrives at its due frame however fast the
        // worker was.
        auto [surface, error] = job->raster.get();
        if (!surface) {
            Log::Error(job->name + ": " + error);
            continue;  // the stand-in goes on being drawn
        }
        Entry entry;
        // Get may have made the same raster itself in the meantime; the worker's copy is then
        // dropped, as Insert needs a key not yet held.
        if (m_Entries.contains(job->key) || !MakeTexture(entry, surface.get(), job->name)) {
            continue;
        }
        if (m_Software) {
            KeepPixels(entry, std::move(surface));
        }
        // Counts as used now, so that the sweep later in this EndFrame does not take it for an old
        // one.
        entry.lastUsed = m_Frame;
        Insert(job->key, std::move(entry));
    }
    m_Jobs.erase(m_Jobs.begin(), job);
}

SdlSpriteCache::~SdlSpriteCache() {
    for (Job& job : m_Jobs) {
        job.raster.wait();
    }
}

void SdlSpriteCache::EndFrame() {
    // Comes first: the jobs, parts and sweep below are all judged by the new frame's number.
    ++m_Frame;
    TakeDueRasters();
    m_FrameRasterPixels = 0;
    std::erase_if(m_Parts, [this](const auto& held) {
        // A part drawn in frame 10 stays when the count becomes 11 and goes at 12, after one whole
        // frame without use.
        const bool old = held.second.entry.lastUsed + 1 < m_Frame;
        if (old && m_Lazy && held.second.entry.texture) {
            m_Pixels -= static_cast<std::size_t>(held.second.pixels.width) *
                        static_cast<std::size_t>(held.second.pixels.height);  // counted by TextureOf
        }
        return old;
    });
    SweepCache(m_Entries, m_Frame, kKeepFrames, 60, m_Pixels, m_PixelBudget, PixelsOf);
    if (m_Frame % 60 == 0) {
        // Forgetting these loses nothing, as Steady would start a new run for them anyway.
        std::erase_if(m_Asked, [this](const auto& asked) { return asked.second.last + 1 < m_Frame; });
    }
}

}  // namespace platform
