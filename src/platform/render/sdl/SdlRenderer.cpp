#include "platform/render/sdl/SdlRenderer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/math/Scalar.h"
#include "platform/render/Sprite.h"
#include "platform/render/sdl/SdlPngWriter.h"
#include "platform/render/sdl/SdlSoftBlit.h"

namespace platform {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Writes `bytes` to `fd` whole; false (errno set) when any write fails.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    // A write may take only part of the data, so the loop continues from `done` until nothing is
    // left.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied; the caller reads errno to
            // explain the failure.
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Puts `bytes` in `file` through a temporary file beside it, renamed over the target once every byte is
// on disk: a failed write (full disk, a device, a missing folder) leaves no partial file and the old
// file, if any, untouched. Only a regular file, or a name not taken yet, can be the target.
bool ReplaceFile(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = file + ": cannot write the screenshot (" + why + ")";
        return false;
    };
    const std::filesystem::path target(file);
    std::error_code ec;
    // The error_code overload does not throw. A missing file gives a status for which exists() is
    // false, so a new name passes this check.
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return fail("not a regular file");
    }
    // A path ending in a slash has an empty file name, and so has an empty path.
    if (target.filename().empty()) {
        return fail("not a file name");
    }
    // The process id and the counter keep names apart between processes and between calls. For
    // shots/a.png, process 1234 and the first call, the name is shots/.a.png.1234.0.tmp. Staying
    // in the target's folder keeps the rename within one directory.
    static std::atomic<unsigned> s_Count{0};
    const std::filesystem::path temp =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                std::to_string(s_Count++) + ".tmp");
    // O_EXCL makes the open fail if the name is already there, so another file is never
    // overwritten.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    // Holds the first error, with 0 meaning success so far. It is saved at once because later
    // calls may change errno.
    int why = 0;
    // The data is flushed before the rename, so the target name does not come to point at bytes
    // that are not yet on disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        why = errno;
    }
    // The descriptor is closed even after a failed write, and a close error counts only when there
    // was none before it.
    if (::close(fd) != 0 && why == 0) {
        why = errno;
    }
    if (why == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        why = errno;
    }
    if (why != 0) {
        ::unlink(temp.c_str());
        return fail(std::strerror(why));
    }
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::array<std::string, 2> fontFiles)
    : m_Renderer(renderer),
      m_Sprites(std::make_unique<SdlSpriteCache>(renderer)),
      m_Glyphs(std::make_unique<SdlGlyphCache>(renderer, std::move(fontFiles))) {
    SDL_GetRendererOutputSize(m_Renderer, &m_Target.x, &m_Target.y);
    m_Output = m_Target;
    m_View = {0, 0, m_Target.x, m_Target.y};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_Renderer, &info);
    m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m_Software) {
        m_Turns = std::make_unique<SdlTurnCache>(renderer);
    }
}

SdlRenderer::SdlRenderer(SdlSurfacePtr surface, SdlRendererPtr owned, std::array<std::string, 2> fontFiles)
    : SdlRenderer(owned.get(), std::move(fontFiles)) {
    m_Surface = std::move(surface);
    m_Owned = std::move(owned);
    // Blending straight into the surface needs the pixels of glyphs and turned sprites at hand.
    m_Glyphs->KeepPixels();
    // Tints are blended by modulation there, with no raster of their own, and rasters straight from their
    // pixels: an SDL texture is made only for the copies SDL makes.
    m_Sprites->SetBakeTints(!m_DirectBlend);
    m_Sprites->SetLazyTextures(true);
    if (m_Turns) {
        m_Turns->KeepPixels();
    }
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that made them.
    m_Turns.reset();
    m_Glyphs.reset();
    m_Sprites.reset();
}

// Builds a renderer that draws into a surface in memory. On failure it returns null with the
// reason in `error`, and the handles made so far free themselves.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(Vec2Int size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "offscreen renderer: the size must be positive";
        return nullptr;
    }
    // PixelAt relies on this 32-bit format, reading four bytes per pixel.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("offscreen renderer: no surface (") + SDL_GetError() + ")";
        return nullptr;
    }
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("offscreen renderer: no software renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A plain new is used with the constructor that takes over both handles; the result is owned
    // from the same expression on.
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::move(surface), std::move(renderer), {kRegularFont, kBoldFont}));
}

Vec2Int SdlRenderer::targetSize() const {
    return m_Target;
}

Vec2Int SdlRenderer::outputSize() const {
    return m_Output;
}

// Uses the view's height, not the target's, because SDL coordinates are relative to the viewport:
// in a view 500 high, y = 120 becomes 380.
SDL_FPoint SdlRenderer::Flip(Vec2 p) const {
    return {p.x, static_cast<float>(m_Output.y) - p.y};
}

SDL_Rect SdlRenderer::SnappedRect(Vec2 center, Vec2 size) const {
    // Each edge goes to its nearest pixel boundary, so rectangles that share an edge (the parts of a
    // sliced panel, bands laid side by side) share that pixel boundary too: no seam, no overlap.
    const SDL_FPoint topLeft = Flip({center.x - size.x * 0.5f, center.y + size.y * 0.5f});
    const SDL_FPoint bottomRight = Flip({center.x + size.x * 0.5f, center.y - size.y * 0.5f});
    // The size is the difference of rounded edges, not a rounded size. Bands from 0 to 10.4 and
    // from 10.4 to 20 both meet at pixel 10 and come out 10 wide each.
    const auto x0 = static_cast<int>(std::lround(topLeft.x));
    const auto y0 = static_cast<int>(std::lround(topLeft.y));
    return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
            static_cast<int>(std::lround(bottomRight.y)) - y0};
}

void SdlRenderer::BeginFrame(Color clear, RectInt view, Color outside) {
    SDL_GetRendererOutputSize(m_Renderer, &m_Target.x, &m_Target.y);
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clip.reset();
    // The view, clamped to the target, in SDL's terms (top-left origin).
    const int x0 = std::clamp(view.x, 0, m_Target.x);
    const int x1 = std::clamp(view.x + view.width, x0, m_Target.x);
    const int y0 = std::clamp(view.y, 0, m_Target.y);
    const int y1 = std::clamp(view.y + view.height, y0, m_Target.y);
    const SDL_Rect rect{x0, m_Target.y - y1, x1 - x0, y1 - y0};
    const bool whole = rect.x == 0 && rect.y == 0 && rect.w == m_Target.x && rect.h == m_Target.y;
    const bool noView = whole || rect.w <= 0 || rect.h <= 0;
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    const bool direct = m_DirectBlend && m_Surface;
    if (direct) {
        SDL_RenderFlush(m_Renderer);
    }
    // Fills `area` (null: the whole target) with `color`; offscreen with stores that keep the frame in
    // the cache for the blends that follow (see SdlSoftBlit::Fill).
    const auto fill = [&](const SDL_Rect* area, Color color) {
        const SDL_Color c = ToSdl(color);
        if (direct) {
            SdlSoftBlit::Fill(*m_Surface, area != nullptr ? *area : SDL_Rect{0, 0, m_Target.x, m_Target.y},
                              SDL_MapRGBA(m_Surface->format, c.r, c.g, c.b, 255));
            return;
        }
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
        if (area != nullptr) {
            SDL_RenderFillRect(m_Renderer, area);
        } else {
            SDL_RenderClear(m_Renderer);
        }
    };
    if (!whole) {
        fill(nullptr, outside);
    }
    if (noView) {
        fill(nullptr, clear);
        m_Output = m_Target;
        m_View = {0, 0, m_Target.x, m_Target.y};
        return;
    }
    fill(&rect, clear);
    SDL_RenderSetViewport(m_Renderer, &rect);
    m_Output = {rect.w, rect.h};
    m_View = rect;
}

void SdlRenderer::DrawPlainRect(const SpriteQuad& quad) {
    const SDL_Color c = ToSdl(quad.color);
    if (c.a == 0) {
        return;
    }
    // Straight rectangles are snapped to pixels and filled directly; turned ones go through
    // DrawTriangles, which keeps fractional corners.
    if (quad.angle == 0.0f) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        const SDL_Rect rect = SnappedRect(quad.center, quad.size);
        if (rect.w > 0 && rect.h > 0) {
            SDL_RenderFillRect(m_Renderer, &rect);
        }
        return;
    }
    const float rad = quad.angle * kDeg2Rad;
    // These are the half-width and half-height vectors after the turn. For a 4 by 2 rectangle at
    // 90 degrees, ax is (0, 2) and ay is (-1, 0), up to rounding.
    const Vec2 ax{std::cos(rad) * quad.size.x * 0.5f, std::sin(rad) * quad.size.x * 0.5f};
    const Vec2 ay{-std::sin(rad) * quad.size.y * 0.5f, std::cos(rad) * quad.size.y * 0.5f};
    const RenderVertex v[4] = {{quad.center - ax - ay, quad.color, {}},
                               {quad.center + ax - ay, quad.color, {}},
                               {quad.center + ax + ay, quad.color, {}},
                               {quad.center - ax + ay, quad.color, {}}};
    // Two triangles share the diagonal from corner 0 to corner 2 and together cover the rectangle.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(nullptr, {}, v, indices);
}

bool SdlRenderer::DrawSeenPart(const SpriteQuad& quad, const SDL_Rect& snapped, Vec2 raster) {
    // Only a whole large picture drawn at its raster's size, mostly off the target (a background at the
    // start), untinted.
    if (!quad.sprite->isVector() || quad.uvMin.x != 0.0f || quad.uvMin.y != 0.0f || quad.uvMax.x != 1.0f ||
        quad.uvMax.y != 1.0f || quad.color.r != 1.0f || quad.color.g != 1.0f || quad.color.b != 1.0f ||
        (quad.rasterSize.x > 0.0f && quad.rasterSize.y > 0.0f)) {
        return false;
    }
    const Vec2Int natural = quad.sprite->pixelSize();
    const int width = SdlSpriteCache::RasterWidth(natural, raster);
    const auto height = static_cast<int>(
        std::ceil(static_cast<float>(width) * static_cast<float>(natural.y) / static_cast<float>(natural.x)));
    if (width != snapped.w || height != snapped.h) {
        return false;
    }
    const int x0 = std::max(0, snapped.x);
    const int y0 = std::max(0, snapped.y);
    const int x1 = std::min(m_Target.x, snapped.x + snapped.w);
    const int y1 = std::min(m_Target.y, snapped.y + snapped.h);
    if (x1 <= x0 || y1 <= y0) {
        return true;  // nothing of it is seen
    }
    const RectInt seen{x0 - snapped.x, y0 - snapped.y, x1 - x0, y1 - y0};
    RectInt part;
    const SdlSpriteCache::Texture* texture = m_Sprites->GetPart(*quad.sprite, width, seen, part);
    if (texture == nullptr) {
        return false;
    }
    const SDL_Rect src{seen.x - part.x, seen.y - part.y, seen.width, seen.height};
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = ToSdl(quad.color);
    if (!BlendDirect(texture->pixels, src, dst, c)) {
        if (SDL_Texture* t = m_Sprites->TextureOf(*texture)) {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_RenderCopy(m_Renderer, t, &src, &dst);
        }
    }
    return true;
}

void SdlRenderer::DrawQuad(const SpriteQuad& quad) {
    if (quad.sprite == nullptr) {
        DrawPlainRect(quad);
        return;
    }
    if (quad.color.a <= 0.0f || quad.size.x <= 0.0f || quad.size.y <= 0.0f) {
        return;
    }
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool straight = quad.angle == 0.0f && flip == 0;
    const SDL_Rect snapped = straight ? SnappedRect(quad.center, quad.size) : SDL_Rect{};
    if (straight && (snapped.w <= 0 || snapped.h <= 0)) {
        return;
    }
    // A whole sprite drawn straight is rasterised at the pixels it covers.
    Vec2 raster = quad.rasterSize;
    if (raster.x <= 0.0f || raster.y <= 0.0f) {
        raster = straight ? Vec2{static_cast<float>(snapped.w), static_cast<float>(snapped.h)} : quad.size;
    }
    if (straight && DrawSeenPart(quad, snapped, raster)) {
        return;
    }
    const SdlSpriteCache::Texture* texture = m_Sprites->Get(*quad.sprite, raster, quad.color);
    if (texture == nullptr) {
        return;
    }
    const auto tw = static_cast<float>(texture->size.x);
    const auto th = static_cast<float>(texture->size.y);
    SDL_Rect src{static_cast<int>(std::lround(quad.uvMin.x * tw)),
                 static_cast<int>(std::lround((1.0f - quad.uvMax.y) * th)), 0, 0};
    src.w = static_cast<int>(std::lround(quad.uvMax.x * tw)) - src.x;
    src.h = static_cast<int>(std::lround((1.0f - quad.uvMin.y) * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) {
        return;
    }
    if (straight) {
        // An SVG's raster follows the larger of its two scales and its drawn size, not the whole pixels it
        // covers, so it comes out a pixel or so wider or taller than those (a pixel more for every 256 of
        // a large picture): the pixels over are left out rather than the whole picture stretched for them
        // (a copy at the raster's size is several times cheaper).
        const auto crop = [](int& length, int covered) {
            if (length > covered && length - covered <= std::max(1, covered / 256)) {
                length = covered;
            }
        };
        crop(src.w, snapped.w);
        crop(src.h, snapped.h);
    }
    const SDL_Color c = texture->tinted ? SDL_Color{255, 255, 255, 255} : ToSdl(quad.color);
    // The SDL texture, modulated by the quad's colour, for the copies SDL makes.
    const auto sdlTexture = [&]() -> SDL_Texture* {
        SDL_Texture* t = m_Sprites->TextureOf(*texture);
        if (t != nullptr) {
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
        }
        return t;
    };
    if (straight) {
        if (!BlendDirect(texture->pixels, src, snapped, c)) {
            if (SDL_Texture* t = sdlTexture()) {
                SDL_RenderCopy(m_Renderer, t, &src, &snapped);
            }
        }
        return;
    }
    const Vec2 size = quad.size;
    // SDL turns clockwise on its y-down screen, which is clockwise to the eye: negate ours.
    const double angle = -static_cast<double>(quad.angle);
    if (m_Turns) {
        // A raster standing in for the size asked for (the size is moving) is turned at its own size and
        // the turned picture scaled: a turned copy per raster, not one per frame of the move.
        const bool standIn = quad.sprite->isVector() &&
                             texture->size.x != SdlSpriteCache::RasterWidth(quad.sprite->pixelSize(), raster);
        const Vec2Int pixels =
            standIn ? Vec2Int{src.w, src.h}
                    : Vec2Int{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
        if (DrawMirrored(quad, *texture, src, pixels, standIn, c)) {
            return;
        }
        const SdlTurnCache::Turned* turned =
            m_Turns->Find(texture->key, src, pixels, angle, static_cast<SDL_RendererFlip>(flip));
        if (turned == nullptr && texture->pixels != nullptr) {
            turned = m_Turns->Get(texture->key, *texture->pixels, src, pixels, angle,
                                  static_cast<SDL_RendererFlip>(flip));
        }
        if (turned != nullptr) {
            const float bw =
                standIn ? std::round(static_cast<float>(turned->size.x) * size.x / static_cast<float>(src.w))
                        : static_cast<float>(turned->size.x);
            const float bh =
                standIn ? std::round(static_cast<float>(turned->size.y) * size.y / static_cast<float>(src.h))
                        : static_cast<float>(turned->size.y);
            const SDL_FPoint topLeft = Flip({quad.center.x - bw * 0.5f, quad.center.y + bh * 0.5f});
            const SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), bw, bh};
            if (!BlendDirect(turned->pixels, {0, 0, turned->size.x, turned->size.y},
                             {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(bw),
                              static_cast<int>(bh)},
                             c)) {
                if (SDL_Texture* t = m_Turns->TextureOf(*turned)) {
                    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(t, c.a);
                    SDL_RenderCopyF(m_Renderer, t, nullptr, &dst);
                }
            }
            return;
        }
    }
    const SDL_FPoint topLeft = Flip({quad.center.x - size.x * 0.5f, quad.center.y + size.y * 0.5f});
    const SDL_FRect dst{topLeft.x, topLeft.y, size.x, size.y};
    if (SDL_Texture* t = sdlTexture()) {
        SDL_RenderCopyExF(m_Renderer, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

bool SdlRenderer::DrawMirrored(const SpriteQuad& quad, const SdlSpriteCache::Texture& texture,
                               const SDL_Rect& src, Vec2Int pixels, bool standIn, SDL_Color mod) {
    const int angle = SdlTurnCache::WholeDegrees(-static_cast<double>(quad.angle));
    if (!m_DirectBlend || !m_Surface || texture.pixels == nullptr || (angle != 0 && angle != 180)) {
        return false;
    }
    // A half turn is a mirror both ways.
    const int turn = angle == 180 ? SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL : 0;
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const auto mirror = static_cast<SDL_RendererFlip>(turn ^ flip);
    if (standIn || src.w != pixels.x || src.h != pixels.y) {
        return false;  // scaled as it is turned: the turned copy's business, made once per raster
    }
    // Where the turned copy would put it: its box placed on whole pixels, the picture at the box's centre.
    const Vec2Int box = SdlTurnCache::Box(pixels, angle);
    const auto bw = static_cast<float>(box.x);
    const auto bh = static_cast<float>(box.y);
    const SDL_FPoint topLeft = Flip({quad.center.x - bw * 0.5f, quad.center.y + bh * 0.5f});
    const SDL_Rect dst{static_cast<int>(std::round(topLeft.x)) + (box.x - pixels.x) / 2,
                       static_cast<int>(std::round(topLeft.y)) + (box.y - pixels.y) / 2, pixels.x, pixels.y};
    return BlendDirect(texture.pixels, src, dst, mod, mirror);
}

bool SdlRenderer::BlendDirect(const SDL_Surface* pixels, const SDL_Rect& src, SDL_Rect dst, SDL_Color mod,
                              SDL_RendererFlip mirror) {
    if (!m_DirectBlend || !m_Surface || pixels == nullptr) {
        return false;
    }
    // The clip SDL's software renderer sets on its surface for a copy: the view, cut to the clip rectangle.
    SDL_Rect clip = m_View;
    if (m_Clip) {
        const SDL_Rect inView{m_Clip->x + m_View.x, m_Clip->y + m_View.y, m_Clip->w, m_Clip->h};
        if (!SDL_IntersectRect(&m_View, &inView, &clip)) {
            return true;  // nothing shows
        }
    }
    dst.x += m_View.x;
    dst.y += m_View.y;
    SDL_RenderFlush(m_Renderer);  // what SDL was asked to draw before goes first
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (src.w == dst.w && src.h == dst.h) {
        return plain ? SdlSoftBlit::Blend(*pixels, src, *m_Surface, dst, clip, mirror)
                     : SdlSoftBlit::BlendModulated(*pixels, src, *m_Surface, dst, clip, mod, mirror);
    }
    return SdlSoftBlit::BlendScaled(*pixels, src, *m_Surface, dst, clip, mod, mirror);
}

void SdlRenderer::DrawTriangles(const Sprite* sprite, Vec2 rasterSize, std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
    SDL_Texture* texture = nullptr;
    if (sprite != nullptr) {
        const SdlSpriteCache::Texture* t = m_Sprites->Get(*sprite, rasterSize);
        if (t == nullptr) {
            return;
        }
        texture = m_Sprites->TextureOf(*t);
        if (texture == nullptr) {
            return;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (sprite == nullptr && m_DirectBlend && m_Surface && DrawColouredTriangles(vertices, indices)) {
        return;
    }
    m_Vertices.clear();
    for (const RenderVertex& v : vertices) {
        m_Vertices.push_back({Flip(v.position), ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, texture, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

bool SdlRenderer::DrawColouredTriangles(std::span<const RenderVertex> vertices,
                                        std::span<const int> indices) {
    const auto count = static_cast<int>(indices.empty() ? vertices.size() : indices.size());
    for (int i = 0; i < count; ++i) {
        const int v = indices.empty() ? i : indices[static_cast<std::size_t>(i)];
        if (v < 0 || static_cast<std::size_t>(v) >= vertices.size()) {
            return false;  // SDL's business, and its refusal
        }
    }
    // The clip SDL would set: the view, cut to the clip rectangle.
    SDL_Rect clip = m_View;
    if (m_Clip) {
        const SDL_Rect inView{m_Clip->x + m_View.x, m_Clip->y + m_View.y, m_Clip->w, m_Clip->h};
        if (!SDL_IntersectRect(&m_View, &inView, &clip)) {
            return true;
        }
    }
    SDL_RenderFlush(m_Renderer);  // what SDL was asked to draw before goes first
    for (int t = 0; t + 2 < count; t += 3) {
        SDL_FPoint points[3];
        SDL_Color colors[3];
        for (int k = 0; k < 3; ++k) {
            const int v = indices.empty() ? t + k : indices[static_cast<std::size_t>(t + k)];
            const RenderVertex& vertex = vertices[static_cast<std::size_t>(v)];
            const SDL_FPoint at = Flip(vertex.position);
            points[k] = {at.x + static_cast<float>(m_View.x), at.y + static_cast<float>(m_View.y)};
            colors[k] = ToSdl(vertex.color);
        }
        SdlSoftBlit::BlendTriangle(*m_Surface, clip, points, colors);
    }
    return true;
}

void SdlRenderer::DrawGlyphs(FontStyle style, int pixelSize, std::span<const GlyphQuad> glyphs) {
    // The view's height: glyphs flip within it.
    m_Glyphs->Draw(style, pixelSize, glyphs, m_Output.y,
                   [this](const SDL_Surface& pixels, const SDL_Rect& src, const SDL_Rect& dst,
                          SDL_Color color) { return BlendDirect(&pixels, src, dst, color); });
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        m_Clip.reset();
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    const int top = static_cast<int>(std::floor(static_cast<float>(m_Output.y) - (clip->y + clip->height)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(m_Output.y) - clip->y));
    // A zero-size clip would lift the limit in SDL; one pixel off screen draws nothing instead.
    const SDL_Rect rect =
        x1 > x0 && bottom > top ? SDL_Rect{x0, top, x1 - x0, bottom - top} : SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(m_Renderer, &rect);
    m_Clip = rect;
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clip.reset();
    m_View = {0, 0, m_Target.x, m_Target.y};
    // Reading the frame back (screenshots) takes the whole target, bars included.
    SDL_RenderSetViewport(m_Renderer, nullptr);
    m_Output = m_Target;
    SDL_RenderPresent(m_Renderer);
    m_Sprites->EndFrame();
    if (m_Turns) {
        m_Turns->EndFrame();
    }
}

// Works only for a renderer that owns its surface; otherwise, or outside the surface, it returns
// nothing. Pixel (0, 0) is the bottom left corner.
std::optional<Color> SdlRenderer::PixelAt(Vec2Int pixel) const {
    if (!m_Surface || pixel.x < 0 || pixel.y < 0 || pixel.x >= m_Surface->w || pixel.y >= m_Surface->h) {
        return std::nullopt;
    }
    // In a surface 100 high, y = 0 is the last row in memory, 99.
    const int row = m_Surface->h - 1 - pixel.y;
    const auto* bytes = static_cast<const Uint8*>(m_Surface->pixels);
    Uint32 value = 0;
    // The pitch is the row length in bytes and may exceed four times the width, so rows are
    // stepped by it. The four bytes are copied out, then split by the surface's own format.
    SDL_memcpy(&value, bytes + row * m_Surface->pitch + pixel.x * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, m_Surface->format, &r, &g, &b, &a);
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

bool SdlRenderer::SaveScreenshot(const std::string& file, std::string& error) const {
    SDL_Surface* source = m_Surface.get();
    SdlSurfacePtr readBack;
    if (source == nullptr) {
        readBack.reset(
            SDL_CreateRGBSurfaceWithFormat(0, m_Output.x, m_Output.y, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!readBack || SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack->pixels,
                                              readBack->pitch) != 0) {
            error = file + ": cannot read the frame back (" + SDL_GetError() + ")";
            return false;
        }
        source = readBack.get();
    }
    // The frame's alpha is whatever the last draw left there; a screenshot is what the screen shows, so
    // it is written without an alpha channel.
    SdlSurfacePtr argb;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) {
            error = file + ": cannot encode the screenshot (" + SDL_GetError() + ")";
            return false;
        }
        source = argb.get();
    }
    std::vector<unsigned char> png;
    std::string why;
    if (!SdlPngWriter::Encode(*source, png, why)) {
        error = file + ": cannot encode the screenshot (" + why + ")";
        return false;
    }
    return ReplaceFile(file, png, error);
}

}  // namespace platform
