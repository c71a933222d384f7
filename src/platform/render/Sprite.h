#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"

namespace platform {

// Border widths in source pixels for nine-slice drawing: the corners keep their size, the edges stretch
// one way and the middle both ways.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// A picture to draw: the bytes of an SVG or PNG file, its natural size in pixels, a pivot and a pixels per
// unit ratio. A sprite knows nothing of how it is drawn: the renderer rasterises it (SVGs at the size
// drawn) and caches the result, so worlds without a renderer load and measure sprites all the same.
//
// The optional sidecar `<file>.meta` (JSON) sets {"pivot": [x, y], "pixelsPerUnit": n,
// "border": [left, bottom, right, top]}; the pivot is a fraction of the size from the bottom-left corner.
class Sprite {
public:
    enum class Format { Svg, Png };

    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    // Bounds on what content may ask of the renderer: the picture's own size in pixels, and the size it is
    // drawn at in world units (its natural size at its pixels per unit, or a renderer's own size). A
    // sprite beyond them is a content error: rasterising it would stall the game.
    static constexpr int kMaxSourceSide = 2048;
    static constexpr float kMaxDrawnSide = 100.0f;

    // Reads `file` and its sidecar. On failure returns null and sets `error` to one line naming the file.
    static std::unique_ptr<Sprite> Load(const std::string& file, std::string& error);
    // A sprite from bytes already in memory (tests, generated art). `name` is used in messages.
    static std::unique_ptr<Sprite> FromBytes(std::string name, Format format, std::string bytes,
                                             std::string& error);

    const std::string& name() const { return m_Name; }
    Format format() const { return m_Format; }
    bool isVector() const { return m_Format == Format::Svg; }
    const std::string& bytes() const { return m_Bytes; }
    // Natural size in pixels (an SVG's width and height, or its view box).
    Vec2Int pixelSize() const { return m_PixelSize; }
    Vec2 pivot() const { return m_Pivot; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    const SpriteBorder& border() const { return m_Border; }
    // Size in world units at scale 1.
    Vec2 size() const;
    // Unique for the life of the process; renderers key their caches on it.
    std::uint64_t id() const { return m_Id; }

    void SetPivot(Vec2 pivot) { m_Pivot = pivot; }
    void SetPixelsPerUnit(float ppu) { m_PixelsPerUnit = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit; }
    void SetBorder(const SpriteBorder& border) { m_Border = border; }

    // Applies a sidecar document; false with `error` set (no file name) when it does not fit.
    bool ApplyMeta(std::string_view json, std::string& error);

private:
    Sprite() = default;

    std::string m_Name;
    Format m_Format = Format::Svg;
    std::string m_Bytes;
    Vec2Int m_PixelSize;
    Vec2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder m_Border;
    std::uint64_t m_Id = 0;
};

}  // namespace platform
