/*
 * Places a sprite as a rectangle around its node and hands it to the renderer as a screen quad.
 * LocalCorners builds three corners from size, pivot and flips; bounds takes them to world space,
 * and Draw takes them on to the screen. The sprite is held by a plain pointer and never deleted
 * here, so it must outlive its use.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(SpriteRenderer);

namespace {

// A number as content writes it: 160, 2.5.
std::string Number(float value) {
    // %g drops the trailing zeros that std::to_string would print, as in 2.500000.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void SpriteRenderer::Fields(FieldVisitor& f) {
    Drawable::Fields(f);
    f("m_Sprite", m_Sprite);
    f("m_Color", m_Color);
    f("m_FlipX", m_FlipX);
    f("m_FlipY", m_FlipY);
    f("m_Size", m_Size);
    f("m_FillAmount", m_FillAmount);
}

void SpriteRenderer::SetFillAmount(float amount) {
    m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void SpriteRenderer::Validate(ContentErrors& errors) const {
    Drawable::Validate(errors);
    if (std::fabs(m_Size.x) > Sprite::kMaxDrawnSide || std::fabs(m_Size.y) > Sprite::kMaxDrawnSide) {
        errors.Add(ContentErrors::Where(*this, "m_Size"),
                   "[" + Number(m_Size.x) + ", " + Number(m_Size.y) + "] is more than the " +
                       std::to_string(static_cast<int>(Sprite::kMaxDrawnSide)) +
                       " units across a sprite may be drawn");
    }
}

Vec2 SpriteRenderer::size() const {
    // One axis that is not zero is enough to override the sprite: [3, 0] stays 3 by 0.
    if (m_Size.x != 0.0f || m_Size.y != 0.0f || m_Sprite == nullptr) {
        return m_Size;
    }
    return m_Sprite->size();
}

void SpriteRenderer::LocalCorners(Vec3& corner, Vec3& xEnd, Vec3& yEnd) const {
    const Vec2 s = size();
    const Vec2 pivot = m_Sprite != nullptr ? m_Sprite->pivot() : Vec2{0.5f, 0.5f};
    const float fx = m_FlipX ? -1.0f : 1.0f;
    const float fy = m_FlipY ? -1.0f : 1.0f;
    // Offsets from the pivot, so a change of sign mirrors about it. For size 2 by 1 and pivot
    // (0.25, 0.5), x runs from -0.5 to 1.5; with m_FlipX it runs from 0.5 to -1.5.
    const Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
    const Vec2 hi{(1.0f - pivot.x) * s.x, (1.0f - pivot.y) * s.y};
    corner = {fx * lo.x, fy * lo.y, 0.0f};
    xEnd = {fx * hi.x, fy * lo.y, 0.0f};
    yEnd = {fx * lo.x, fy * hi.y, 0.0f};
}

Bounds SpriteRenderer::bounds() const {
    Vec3 c, x, y;
    LocalCorners(c, x, y);
    // The fourth corner of the rectangle. All four are needed, since on a rotated node any of them
    // may be the outermost.
    const Vec3 far = x + y - c;
    Bounds b{node()->TransformPoint(c), {}};
    b.Encapsulate(node()->TransformPoint(x));
    b.Encapsulate(node()->TransformPoint(y));
    b.Encapsulate(node()->TransformPoint(far));
    return b;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (m_Sprite == nullptr || m_Color.a <= 0.0f || m_FillAmount <= 0.0f) {
        return;
    }
    Vec3 c, x, y;
    LocalCorners(c, x, y);
    const Vec2 sc = camera.WorldToScreenPoint(node()->TransformPoint(c)).xy();
    const Vec2 sx = camera.WorldToScreenPoint(node()->TransformPoint(x)).xy();
    const Vec2 sy = camera.WorldToScreenPoint(node()->TransformPoint(y)).xy();
    // Capped again because a value loaded through Fields does not pass through SetFillAmount.
    const float fill = m_FillAmount < 1.0f ? m_FillAmount : 1.0f;
    // Only the x edge is shortened, so the picture shrinks towards its own left side, which lies
    // on the right when flipped.
    SpriteQuad quad = SpriteQuad::FromCorners(sc, (sx - sc) * fill, sy - sc);
    if (!quad.Touches(renderer.outputSize())) {
        return;
    }
    if (fill < 1.0f) {
        // The left part of the picture, rasterised at the size of the whole.
        quad.uvMax.x = fill;
        quad.rasterSize = {(sx - sc).Length(), (sy - sc).Length()};
    }
    quad.sprite = m_Sprite;
    quad.color = m_Color;
    renderer.DrawQuad(quad);
}

}  // namespace platform
