#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/sdl/SdlGlyphCache.h"
#include "platform/render/sdl/SdlHandles.h"
#include "platform/render/sdl/SdlSoftBlit.h"
#include "platform/render/sdl/SdlSpriteCache.h"
#include "platform/render/sdl/SdlTurnCache.h"

namespace platform {

// The Renderer on SDL_Renderer: sprites through the sprite cache, text through the glyph cache, y flipped
// from the engine's bottom-left origin to SDL's top-left.
class SdlRenderer final : public Renderer {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Draws through `renderer`, which the caller keeps alive longer than this object (a window's).
    explicit SdlRenderer(SDL_Renderer* renderer,
                         std::array<std::string, 2> fontFiles = {kRegularFont, kBoldFont});
    // An offscreen software renderer drawing into a surface of `size` pixels: needs no display and no
    // SDL video initialisation. Null (with `error` set) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(Vec2Int size, std::string& error);
    ~SdlRenderer() override;

    Vec2Int targetSize() const override;
    Vec2Int outputSize() const override;
    void BeginFrame(Color clear, RectInt view, Color outside) override;
    void DrawQuad(const SpriteQuad& quad) override;
    void DrawTriangles(const Sprite* sprite, Vec2 rasterSize, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void DrawGlyphs(FontStyle style, int pixelSize, std::span<const GlyphQuad> glyphs) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    FontMetrics& fonts() override { return *m_Glyphs; }

    // The offscreen surface (null for a window's renderer).
    SDL_Surface* surface() const { return m_Surface.get(); }
    // The colour of one pixel of the last frame, with (0, 0) the bottom-left pixel of the whole target.
    // Offscreen only.
    std::optional<Color> PixelAt(Vec2Int pixel) const;
    // Writes the last frame as a PNG. Works for any SDL renderer (reads its pixels back).
    bool SaveScreenshot(const std::string& file, std::string& error) const;

    // Offscreen, sprites' and glyphs' pixels are blended straight into the surface, four at a time, with the
    // very sums SDL's software blitters use; off, every sprite goes through SDL_RenderCopy. The two give
    // the same bytes. On by default where SdlSoftBlit matches SDL, and never elsewhere.
    void SetDirectBlend(bool on) { m_DirectBlend = on && SdlSoftBlit::kMatchesSdl; }

    SDL_Renderer* sdl() const { return m_Renderer; }
    SdlSpriteCache& sprites() { return *m_Sprites; }
    SdlGlyphCache& glyphs() { return *m_Glyphs; }

private:
    SdlRenderer(SdlSurfacePtr surface, SdlRendererPtr owned, std::array<std::string, 2> fontFiles);
    SDL_FPoint Flip(Vec2 p) const;
    // The whole pixels an unturned rectangle covers, in SDL's terms.
    // Draws the part of a large SVG seen on the target from a raster of that part alone, while its whole
    // raster is made aside (see SdlSpriteCache::GetPart); false where it draws nothing so.
    bool DrawSeenPart(const SpriteQuad& quad, const SDL_Rect& snapped, Vec2 raster);
    SDL_Rect SnappedRect(Vec2 center, Vec2 size) const;
    void DrawPlainRect(const SpriteQuad& quad);
    // Blends `pixels` (`src` of it) onto `dst` (the view's pixels, y down) of the offscreen surface, as
    // SDL_RenderCopy would from a texture modulated by `mod`. False when it cannot (then nothing is drawn).
    bool BlendDirect(const SDL_Surface* pixels, const SDL_Rect& src, SDL_Rect dst, SDL_Color mod,
                     SDL_RendererFlip mirror = SDL_FLIP_NONE);
    // Triangles of colours only blended straight into the offscreen surface (SdlSoftBlit::BlendTriangle).
    // False, with nothing drawn, when an index names no vertex.
    bool DrawColouredTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices);
    // A sprite turned by a whole number of half turns (to the degree) or only flipped, blended straight
    // from its raster, mirrored, where the turned copy would show it. False when it cannot (not offscreen,
    // another angle, a raster SDL would scale as it turns it, a stand-in raster).
    bool DrawMirrored(const SpriteQuad& quad, const SdlSpriteCache::Texture& texture, const SDL_Rect& src,
                      Vec2Int pixels, bool standIn, SDL_Color mod);

    SdlSurfacePtr m_Surface;  // offscreen only
    SdlRendererPtr m_Owned;   // offscreen only
    SDL_Renderer* m_Renderer;
    std::unique_ptr<SdlSpriteCache> m_Sprites;
    std::unique_ptr<SdlTurnCache> m_Turns;  // software renderer only
    bool m_Software = false;
    std::unique_ptr<SdlGlyphCache> m_Glyphs;
    Vec2Int m_Target;
    Vec2Int m_Output;                // the view's size
    SDL_Rect m_View{};               // the view in the target, y down
    std::optional<SDL_Rect> m_Clip;  // within the view, as given to SDL
    bool m_DirectBlend = SdlSoftBlit::kMatchesSdl;
    std::vector<SDL_Vertex> m_Vertices;  // scratch
};

}  // namespace platform
