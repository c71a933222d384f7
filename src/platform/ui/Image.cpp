/*
 * Draws a sprite or a plain colour into the node's rectangle as one quad, a nine-part grid, a
 * cut-off strip or a triangle fan. DrawUi settles the colour and the rectangle, then picks the
 * path from the image type. FilledRect and RadialFan work in plain numbers without touching the
 * node, while DrawPart and DrawRadial carry the result through the node's transform to the
 * renderer. The paths read the sprite through shownSprite(), so an override replaces the picture,
 * its borders and its aspect together.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RR_REGISTER_COMPONENT(Image);

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("m_Sprite", m_Sprite);
    f("m_Type", m_Type);
    f("m_FillMethod", m_FillMethod);
    f("m_FillOrigin", m_FillOrigin);
    // The visitor gets the field itself, so a value from content skips the clamp in SetFillAmount;
    // FilledRect and RadialFan clamp again for that reason.
    f("m_FillAmount", m_FillAmount);
    f("m_FillClockwise", m_FillClockwise);
    f("m_PreserveAspect", m_PreserveAspect);
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = Clamp01(amount);
}

// Cuts the rectangle and the picture by the same fraction, so the picture is revealed rather than
// squeezed. With x 0, width 200, amount 0.25 and origin 1, the part starts at x 150, is 50 wide
// and shows u from 0.75 to 1. An origin other than 1 counts as 0, and a radial method gets the
// whole rectangle back.
Rect Image::FilledRect(Rect r, FillMethod method, int origin, float amount, Vec2& uvMin, Vec2& uvMax) {
    amount = Clamp01(amount);
    uvMin = {0.0f, 0.0f};
    uvMax = {1.0f, 1.0f};
    if (method == FillMethod::Horizontal) {
        const float w = r.width * amount;
        if (origin == 1) {
            uvMin.x = 1.0f - amount;
            return {r.x + r.width - w, r.y, w, r.height};
        }
        uvMax.x = amount;
        return {r.x, r.y, w, r.height};
    }
    if (method == FillMethod::Vertical) {
        const float h = r.height * amount;
        if (origin == 1) {
            uvMin.y = 1.0f - amount;
            return {r.x, r.y + r.height - h, r.width, h};
        }
        uvMax.y = amount;
        return {r.x, r.y, r.width, h};
    }
    return r;
}

// Half a clockwise turn from the bottom runs from -90 to -270 degrees and passes the corners at
// -135 and -225. The fan is then the centre, (0.5, 0), (0, 0), (0, 1) and (0.5, 1): the left half
// of the box in three triangles.
std::vector<Vec2> Image::RadialFan(int origin, float amount, bool clockwise) {
    amount = Clamp01(amount);
    std::vector<Vec2> fan;
    if (amount <= 0.0f) {
        return fan;
    }
    // Angles in degrees, counter-clockwise from +x, measured in the box's own fractions.
    static constexpr std::array<float, 4> kStart{-90.0f, 0.0f, 90.0f, 180.0f};
    // Origins outside 0..3 are pulled to the nearest valid one, which keeps the table index in
    // range.
    const float start = kStart[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    auto rim = [](float deg) {
        const float a = deg * kDeg2Rad;
        const Vec2 d{std::cos(a), std::sin(a)};
        // Stretches the direction until its longer component is 0.5, which lands on the box's edge
        // instead of a circle. At 45 degrees both components are about 0.707, so t is about 0.707
        // and the point is the corner (1, 1).
        const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
    };
    fan.push_back({0.5f, 0.5f});
    fan.push_back(rim(start));
    // Every corner the sweep passes, so the rim follows the box's edges.
    const float step = clockwise ? -90.0f : 90.0f;
    float corner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                             : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    if (corner == start) {
        corner += step;
    }
    while (clockwise ? corner > start + sweep : corner < start + sweep) {
        fan.push_back(rim(corner));
        corner += step;
    }
    fan.push_back(rim(start + sweep));
    return fan;
}

// Measures two transformed edges instead of reading a scale, so parent scales count and turning in
// the screen plane changes nothing.
Vec2 Image::ScreenSizeOf(Rect r) const {
    const Vec3 c = node()->TransformPoint({r.x, r.y, 0.0f});
    const Vec3 x = node()->TransformPoint({r.x + r.width, r.y, 0.0f});
    const Vec3 y = node()->TransformPoint({r.x, r.y + r.height, 0.0f});
    return {(x - c).xy().Length(), (y - c).xy().Length()};
}

Rect Image::DrawnRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt != nullptr ? rt->rect() : Rect{};
    const Sprite* sprite = shownSprite();
    if (m_PreserveAspect && sprite != nullptr && r.width > 0.0f && r.height > 0.0f) {
        const Vec2Int px = sprite->pixelSize();
        const float aspect = static_cast<float>(px.x) / static_cast<float>(px.y);
        const Vec2 c = r.center();
        // Shrinks the side that is too long and keeps the centre. A square sprite in a 200 by 100
        // rectangle has aspect 1 against 2, so the width drops to 100 with 50 free on each side.
        if (r.width / r.height > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    return r;
}

void Image::DrawPart(Renderer& renderer, Rect part, Vec2 uvMin, Vec2 uvMax, Vec2 rasterSize, Color color) {
    if (part.width <= 0.0f || part.height <= 0.0f) {
        return;
    }
    const Vec2 c = node()->TransformPoint({part.x, part.y, 0.0f}).xy();
    const Vec2 x = node()->TransformPoint({part.x + part.width, part.y, 0.0f}).xy();
    const Vec2 y = node()->TransformPoint({part.x, part.y + part.height, 0.0f}).xy();
    // One corner and two edge vectors describe the quad, so a rotated or skewed node needs no
    // special case.
    SpriteQuad quad = SpriteQuad::FromCorners(c, x - c, y - c);
    if (!quad.Touches(renderer.outputSize())) {
        return;
    }
    quad.sprite = shownSprite();
    quad.color = color;
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.rasterSize = rasterSize;
    renderer.DrawQuad(quad);
}

// The caller must have checked that there is a sprite, since it is dereferenced at once.
void Image::DrawSliced(Renderer& renderer, Rect r, Color color) {
    const Sprite& sprite = *shownSprite();
    const SpriteBorder& b = sprite.border();
    const Vec2Int px = sprite.pixelSize();
    const float unitsPerPixel = kReferencePixelsPerUnit / sprite.pixelsPerUnit();
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them evenly.
    float shrink = 1.0f;
    // Both axes share the smaller factor, so corners keep their proportions. Borders of 20 and 20
    // in a width of 30 give 0.75, hence 15 each; the middle column is then empty and DrawPart
    // skips it.
    if (left + right > r.width && left + right > 0.0f) {
        shrink = std::min(shrink, r.width / (left + right));
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        shrink = std::min(shrink, r.height / (bottom + top));
    }
    left *= shrink;
    right *= shrink;
    bottom *= shrink;
    top *= shrink;
    const Vec2 screen = ScreenSizeOf(r);
    const float pixelsPerUnit = r.width > 0.0f ? screen.x / r.width : 0.0f;
    // The size on screen the whole sprite would have at the scale of its borders, not the size of
    // the stretched panel. A 64 pixel sprite at 100 pixels per unit, unshrunk, with 2 screen
    // pixels per canvas unit gives 128.
    const Vec2 raster = px.ToVec2() * (unitsPerPixel * shrink * pixelsPerUnit);
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const auto w = static_cast<float>(px.x);
    const auto h = static_cast<float>(px.y);
    const std::array<float, 4> us{0.0f, b.left / w, 1.0f - b.right / w, 1.0f};
    const std::array<float, 4> vs{0.0f, b.bottom / h, 1.0f - b.top / h, 1.0f};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            DrawPart(renderer, Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}),
                     {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, raster, color);
        }
    }
}

void Image::DrawRadial(Renderer& renderer, Rect r, Vec2 rasterSize, Color color) {
    const std::vector<Vec2> fan = RadialFan(m_FillOrigin, m_FillAmount, m_FillClockwise);
    if (fan.size() < 3) {
        return;
    }
    std::vector<RenderVertex> vertices;
    vertices.reserve(fan.size());
    for (const Vec2& f : fan) {
        const Vec2 local{r.x + f.x * r.width, r.y + f.y * r.height};
        // Fan points are fractions of the box, so they serve unchanged as picture coordinates.
        vertices.push_back({node()->TransformPoint({local.x, local.y, 0.0f}).xy(), color, f});
    }
    std::vector<int> indices;
    // Each triangle joins the centre, vertex 0, to two neighbouring rim points, so n points give n
    // - 2 triangles.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    renderer.DrawTriangles(shownSprite(), rasterSize, vertices, indices);
}

void Image::DrawUi(Renderer& renderer, float alpha) {
    const Color color = DrawColor(alpha);
    if (color.a <= 0.0f) {
        return;
    }
    const Rect r = DrawnRect();
    const Vec2 raster = ScreenSizeOf(r);
    const Sprite* sprite = shownSprite();
    switch (m_Type) {
        case ImageType::Sliced:
            // Without a sprite or a border there is nothing to slice, and the image is drawn as a
            // simple one below.
            if (sprite != nullptr && !sprite->border().IsZero()) {
                DrawSliced(renderer, r, color);
                return;
            }
            break;
        case ImageType::Filled:
            if (m_FillMethod == FillMethod::Radial360) {
                DrawRadial(renderer, r, raster, color);
            } else {
                Vec2 uvMin, uvMax;
                const Rect part = FilledRect(r, m_FillMethod, m_FillOrigin, m_FillAmount, uvMin, uvMax);
                DrawPart(renderer, part, uvMin, uvMax, raster, color);
            }
            return;
        case ImageType::Simple:
            break;
    }
    DrawPart(renderer, r, {0.0f, 0.0f}, {1.0f, 1.0f}, raster, color);
}

}  // namespace platform
