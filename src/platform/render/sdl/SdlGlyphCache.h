#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FontMetrics.h"
#include "platform/render/Renderer.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

// Fonts opened with SDL_ttf at the pixel sizes text asks for, and their glyphs rendered once into atlas
// textures (white, so a colour modulates them). A label then costs one small copy per glyph. The
// sizes least recently used are closed when too many are open (text whose scale animates).
class SdlGlyphCache final : public FontMetrics {
public:
    // `fontFiles`: the TrueType files for the regular and the bold style.
    SdlGlyphCache(SDL_Renderer* renderer, std::array<std::string, 2> fontFiles);
    ~SdlGlyphCache() override;
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    FontLineMetrics Line(FontStyle style, int pixelSize) override;
    float Advance(FontStyle style, int pixelSize, char32_t c) override;
    float Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t c) override;

    // Blends `src` of a page's pixels onto `dst` (output pixels, y down) in `color`; false leaves the
    // glyph to SDL_RenderCopy.
    using DirectBlend = std::function<bool(const SDL_Surface& pixels, const SDL_Rect& src,
                                           const SDL_Rect& dst, SDL_Color color)>;

    // Pages keep a copy of their pixels in ARGB8888 for `DirectBlend`; set before the first glyph is drawn.
    void KeepPixels() { m_KeepPixels = true; }
    // Draws glyphs with y-down output height `outputHeight` (the backend's flip), through `blend` where
    // given and the pages keep their pixels.
    void Draw(FontStyle style, int pixelSize, std::span<const GlyphQuad> glyphs, int outputHeight,
              const DirectBlend& blend = {});

    std::size_t faceCount() const { return m_Faces.size(); }
    std::size_t glyphCount() const;

    static constexpr std::size_t kMaxFaces = 32;
    // The side of a size's atlas pages: 8 times its pixel size, between these.
    static constexpr int kPageSize = 512;
    static constexpr int kMinPageSize = 128;

private:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        SDL_Rect rect{};
        float advance = 0.0f;
    };
    struct Page {
        SdlTexturePtr texture;
        SdlSurfacePtr pixels;  // the texture's, with KeepPixels
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    struct Face {
        SdlFontPtr font;
        FontLineMetrics line;
        std::unordered_map<char32_t, Glyph> glyphs;
        std::vector<Page> pages;
        int pageSize = kPageSize;  // the side of its pages
        std::list<std::uint32_t>::iterator lru;
    };

    Face* GetFace(FontStyle style, int pixelSize);
    const Glyph& GetGlyph(Face& face, char32_t c);
    bool Place(Face& face, int w, int h, int& page, SDL_Rect& rect);

    SDL_Renderer* m_Renderer;
    std::array<std::string, 2> m_FontFiles;
    std::array<bool, 2> m_Reported{};  // a missing font is reported once
    bool m_TtfReady = false;
    bool m_KeepPixels = false;
    std::unordered_map<std::uint32_t, std::unique_ptr<Face>> m_Faces;  // key: style and size
    std::list<std::uint32_t> m_Lru;                                    // most recent first
};

}  // namespace platform
