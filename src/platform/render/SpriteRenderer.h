#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Drawable.h"

namespace platform {

class Sprite;

// Draws a sprite at its node: the pivot on the node's position, `size` world units across (the sprite's
// own size when left at zero), tinted by `color`, flipped about the pivot on request.
class SpriteRenderer : public Drawable {
public:
    void Fields(FieldVisitor& f) override;
    // The drawn size is bounded like a sprite's own (Sprite::kMaxDrawnSide).
    void Validate(ContentErrors& errors) const override;

    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    // The drawn size in local units: `m_Size`, or the sprite's size when that is zero.
    Vec2 size() const;
    void SetSize(Vec2 size) { m_Size = size; }
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    Bounds bounds() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    // The local rectangle's corners with flips applied: bottom-left, along x, along y.
    void LocalCorners(Vec3& corner, Vec3& xEnd, Vec3& yEnd) const;

    const Sprite* m_Sprite = nullptr;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    Vec2 m_Size;
    float m_FillAmount = 1.0f;
};

}  // namespace platform
