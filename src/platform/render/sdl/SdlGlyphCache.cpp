/*
 * Renders glyphs with SDL_ttf on first use, packs them into texture pages and draws text by
 * copying tinted rectangles from those pages. Every measuring or drawing call goes through
 * GetFace, which finds or opens the font for a style and pixel size and evicts the least recently
 * used one when full. GetGlyph then fills that face's glyph table, with Place finding room on a
 * page. If no font opens, measuring falls back to fixed proportions of the size and Draw does
 * nothing.
 */
#include "platform/render/sdl/SdlGlyphCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/services/Log.h"

namespace platform {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

// Sizes are clamped to 512 before they get here, so they stay below bit 16 and cannot run into the
// style. Style value 1 at 24 pixels gives 65536 + 24 = 65560.
std::uint32_t FaceKey(FontStyle style, int pixelSize) {
    return (static_cast<std::uint32_t>(style) << 16) | static_cast<std::uint32_t>(pixelSize);
}

}  // namespace

SdlGlyphCache::SdlGlyphCache(SDL_Renderer* renderer, std::array<std::string, 2> fontFiles)
    : m_Renderer(renderer), m_FontFiles(std::move(fontFiles)) {
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) {
        Log::Error(std::string("text: SDL_ttf does not start (") + TTF_GetError() + ")");
    }
}

SdlGlyphCache::~SdlGlyphCache() {
    // The faces own open fonts, which must be closed before TTF_Quit. Left to the member
    // destructors, they would be closed after it.
    m_Faces.clear();
    if (m_TtfReady) {
        TTF_Quit();
    }
}

SdlGlyphCache::Face* SdlGlyphCache::GetFace(FontStyle style, int pixelSize) {
    // Clamping comes before the key is built, so all sizes above the maximum share one face.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::uint32_t key = FaceKey(style, pixelSize);
    if (auto it = m_Faces.find(key); it != m_Faces.end()) {
        // Splicing moves the list node to the front without invalidating iterators, so the face's
        // stored `lru` stays correct.
        m_Lru.splice(m_Lru.begin(), m_Lru, it->second->lru);
        return it->second.get();
    }
    if (!m_TtfReady) {
        return nullptr;
    }
    const auto styleIndex = static_cast<std::size_t>(style);
    SdlFontPtr font(TTF_OpenFont(m_FontFiles[styleIndex].c_str(), pixelSize));
    if (!font) {
        // A failed open is tried again on the next request, so this flag limits the log to one
        // line per style.
        if (!m_Reported[styleIndex]) {
            m_Reported[styleIndex] = true;
            Log::Error(m_FontFiles[styleIndex] + ": cannot open the font (" + TTF_GetError() +
                       "); install fonts-dejavu-core");
        }
        return nullptr;
    }
    // Eviction waits until the new font has opened, so a failed open costs no cached face. It
    // destroys the evicted Face, so a pointer from GetFace must not be kept across another GetFace
    // call.
    if (m_Faces.size() >= kMaxFaces) {
        m_Faces.erase(m_Lru.back());
        m_Lru.pop_back();
    }
    auto face = std::make_unique<Face>();
    // Room for some 80 glyphs a page: a size drawn with a few digits takes little memory.
    face->pageSize = std::clamp((pixelSize * 8 + 63) / 64 * 64, kMinPageSize, kPageSize);
    face->line.ascent = static_cast<float>(TTF_FontAscent(font.get()));
    // SDL_ttf gives the descent as a negative number; it is stored here as a positive distance.
    face->line.descent = static_cast<float>(-TTF_FontDescent(font.get()));
    face->line.lineHeight = static_cast<float>(TTF_FontLineSkip(font.get()));
    face->font = std::move(font);
    m_Lru.push_front(key);
    face->lru = m_Lru.begin();
    return m_Faces.emplace(key, std::move(face)).first->second.get();
}

// Fills pages in rows (shelves), left to right and then upwards in y, trying only the last page.
// Glyphs are kept one pixel apart: a 20-pixel-wide glyph at x = 0 puts the next at x = 21.
bool SdlGlyphCache::Place(Face& face, int w, int h, int& page, SDL_Rect& rect) {
    const int side = face.pageSize;
    // Refused before a page is opened, because even an empty page could not hold it.
    if (w > side || h > side) {
        return false;
    }
    // Asking also moves the page on to its next shelf when the current one is too narrow, so the
    // position is ready to use when the answer is yes.
    auto fits = [&](Page& p) {
        if (p.shelfX + w > side) {  // next shelf
            p.shelfY += p.shelfHeight + 1;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        return p.shelfY + h <= side;
    };
    if (face.pages.empty() || !fits(face.pages.back())) {
        Page p;
        p.texture.reset(
            SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side));
        if (!p.texture) {
            return false;
        }
        // A new static texture has undefined contents, so it is cleared to transparent; otherwise
        // the gaps between glyphs could hold stray pixels.
        const std::vector<std::uint32_t> clear(static_cast<std::size_t>(side) * side, 0u);
        SDL_UpdateTexture(p.texture.get(), nullptr, clear.data(), side * 4);
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
        if (m_KeepPixels) {
            p.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
        }
        face.pages.push_back(std::move(p));
    }
    Page& p = face.pages.back();
    rect = {p.shelfX, p.shelfY, w, h};
    p.shelfX += w + 1;
    p.shelfHeight = std::max(p.shelfHeight, h);
    page = static_cast<int>(face.pages.size()) - 1;
    return true;
}

const SdlGlyphCache::Glyph& SdlGlyphCache::GetGlyph(Face& face, char32_t c) {
    if (auto it = face.glyphs.find(c); it != face.glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    const auto code = static_cast<Uint32>(c);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font.get(), code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
    }
    // A glyph with an empty box, such as a space, needs no room on a page but is still cached for
    // its advance.
    if (maxX > minX && maxY > minY) {
        // The rendered glyph's box starts at the pen and spans the font's ascent to descent.
        SdlSurfacePtr rendered(
            TTF_RenderGlyph32_Blended(face.font.get(), code, SDL_Color{255, 255, 255, 255}));
        if (rendered) {
            SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            int page = -1;
            SDL_Rect rect{};
            if (argb && Place(face, argb->w, argb->h, page, rect)) {
                Page& p = face.pages[static_cast<std::size_t>(page)];
                SDL_UpdateTexture(p.texture.get(), &rect, argb->pixels, argb->pitch);
                if (p.pixels) {
                    // Without blending, the blit copies colour and alpha as they are, so the
                    // surface matches the texture.
                    SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
                    // SDL_BlitSurface writes the clipped rectangle back, so it gets a copy and
                    // `rect` stays intact for the glyph.
                    SDL_Rect at = rect;
                    SDL_BlitSurface(argb.get(), nullptr, p.pixels.get(), &at);
                }
                glyph.page = page;
                glyph.rect = rect;
            }
        }
    }
    return face.glyphs.emplace(c, glyph).first->second;
}

FontLineMetrics SdlGlyphCache::Line(FontStyle style, int pixelSize) {
    if (Face* face = GetFace(style, pixelSize)) {
        return face->line;
    }
    const auto px = static_cast<float>(pixelSize);
    // Keeps layout working without a font: 20 pixels give 16, 4 and 24.
    return {px * 0.8f, px * 0.2f, px * 1.2f};
}

float SdlGlyphCache::Advance(FontStyle style, int pixelSize, char32_t c) {
    if (Face* face = GetFace(style, pixelSize)) {
        return GetGlyph(*face, c).advance;
    }
    return static_cast<float>(pixelSize) * 0.6f;
}

float SdlGlyphCache::Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t c) {
    if (Face* face = GetFace(style, pixelSize)) {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
            face->font.get(), static_cast<Uint32>(previous), static_cast<Uint32>(c)));
    }
    return 0.0f;
}

// Glyph origins have y up from the bottom, SDL has y down from the top, and the stored image
// begins at the ascent line. With a height of 960, a baseline at 100 and an ascent of 19, the
// image's top lands at 841.
void SdlGlyphCache::Draw(FontStyle style, int pixelSize, std::span<const GlyphQuad> glyphs, int outputHeight,
                         const DirectBlend& blend) {
    Face* face = GetFace(style, pixelSize);
    if (face == nullptr) {
        return;
    }
    for (const GlyphQuad& q : glyphs) {
        const Glyph& g = GetGlyph(*face, q.codepoint);
        if (g.page < 0 || q.color.a <= 0.0f) {
            continue;
        }
        const Page& page = face->pages[static_cast<std::size_t>(g.page)];
        auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        const SDL_Color color{byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a)};
        // Whole pixels keep glyphs sharp.
        const SDL_Rect dst{
            static_cast<int>(std::lround(q.origin.x)),
            static_cast<int>(std::lround(static_cast<float>(outputHeight) - q.origin.y - face->line.ascent)),
            g.rect.w, g.rect.h};
        // The direct blend gets the first try when the page has a pixel copy; if it returns false,
        // the glyph is drawn from the texture below.
        if (page.pixels && blend && blend(*page.pixels, g.rect, dst, color)) {
            continue;
        }
        // Glyphs are rendered white, so the modulation gives exactly the wanted colour. It stays
        // set on the texture, which glyphs of other colours share, so it is set again for each
        // glyph.
        SDL_SetTextureColorMod(page.texture.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(page.texture.get(), color.a);
        SDL_RenderCopy(m_Renderer, page.texture.get(), &g.rect, &dst);
    }
}

// Includes cached glyphs that have no image, such as spaces.
std::size_t SdlGlyphCache::glyphCount() const {
    std::size_t n = 0;
    for (const auto& [key, face] : m_Faces) {
        n += face->glyphs.size();
    }
    return n;
}

}  // namespace platform
