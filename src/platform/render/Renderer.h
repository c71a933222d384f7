#pragma once

#include <optional>
#include <span>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Rect.h"
#include "platform/render/RectInt.h"

namespace platform {

class Sprite;

// One corner of a triangle: screen pixels (origin bottom-left, y up), a colour multiplied with the
// sprite, and where it samples the sprite (fractions from its bottom-left corner).
struct RenderVertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// A sprite (or, without one, a plain rectangle) drawn as a rotated rectangle on screen.
struct SpriteQuad {
    const Sprite* sprite = nullptr;
    Vec2 center;         // screen pixels, y up
    Vec2 size;           // pixels on screen, both positive
    float angle = 0.0f;  // degrees, counter-clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();  // multiplied with the sprite's pixels
    Vec2 uvMin{0.0f, 0.0f};        // the part of the sprite shown, fractions from its bottom-left corner
    Vec2 uvMax{1.0f, 1.0f};
    // The size in pixels the whole sprite is drawn at; SVGs are rasterised for it. Zero means `size`
    // (the whole sprite is shown).
    Vec2 rasterSize;

    // The quad whose image spans `xEdge` and `yEdge` (screen pixels) from `corner`, where the image's
    // bottom-left corner lands. Edges that mirror the image (negative scale) come out as a flip.
    static SpriteQuad FromCorners(Vec2 corner, Vec2 xEdge, Vec2 yEdge);
    // Whether any of it can reach an output of `screen` pixels.
    bool Touches(Vec2Int screen) const;
};

// One glyph to draw: its pen position on the baseline, in screen pixels.
struct GlyphQuad {
    char32_t codepoint = 0;
    Vec2 origin;
    Color color = Color::White();
};

// Where a frame is drawn. Everything above the backend speaks in these terms; render/sdl/ implements it
// with SDL_Renderer. Worlds without a renderer never draw.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The whole drawable in pixels (the window's, which may differ from its size in points on high-DPI
    // screens).
    virtual Vec2Int targetSize() const = 0;
    // The part of it this frame draws to (the play column), in pixels: every position given below is
    // relative to its bottom-left corner, and nothing is drawn outside it. Between frames, the target.
    virtual Vec2Int outputSize() const = 0;

    // Starts a frame: the whole target is filled with `outside`, then `view` (target pixels, origin
    // bottom-left, y up) becomes the output and is filled with `clear`.
    virtual void BeginFrame(Color clear, RectInt view, Color outside) = 0;
    virtual void DrawQuad(const SpriteQuad& quad) = 0;
    // Triangles sampling `sprite` (or plain colour without one); `rasterSize` as in SpriteQuad.
    virtual void DrawTriangles(const Sprite* sprite, Vec2 rasterSize, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void DrawGlyphs(FontStyle style, int pixelSize, std::span<const GlyphQuad> glyphs) = 0;
    // Limits drawing to `clip` (screen pixels) until the next call; empty lifts the limit.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;

    virtual FontMetrics& fonts() = 0;
};

}  // namespace platform
