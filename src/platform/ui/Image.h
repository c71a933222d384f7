#pragma once

#include "platform/content/EnumNames.h"
#include "platform/render/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
RR_ENUM_NAMES(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360 };
RR_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (or, without one, a plain colour) filling the node's rectangle. Sliced images keep the sprite's
// border at its size and stretch the rest (panels, buttons). Filled images show `fillAmount` of the
// picture: horizontally from the left (origin 0) or right (1), vertically from the bottom (0) or top (1),
// or radially around the centre starting at the bottom (0), right (1), top (2) or left (3), clockwise
// or not.
class Image : public Graphic {
public:
    // Canvas units per sprite pixel at a sprite's pixels per unit: borders of a 100 ppu sprite keep their
    // pixel size in canvas units.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    void Fields(FieldVisitor& f) override;

    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
    // Shown in place of the sprite while set (a button's pressed look); not content.
    const Sprite* overrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(const Sprite* sprite) { m_OverrideSprite = sprite; }
    ImageType type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

    void DrawUi(Renderer& renderer, float alpha) override;

    // The part of the rectangle `r` a horizontal or vertical fill shows, and its part of the picture
    // (fractions from its bottom-left corner). Exposed for tests.
    static Rect FilledRect(Rect r, FillMethod method, int origin, float amount, Vec2& uvMin, Vec2& uvMax);
    // The outline of a radial fill in fractions of the box (centre first, then the rim from the start
    // angle), as a triangle fan. Empty for nothing to show.
    static std::vector<Vec2> RadialFan(int origin, float amount, bool clockwise);

private:
    const Sprite* shownSprite() const { return m_OverrideSprite != nullptr ? m_OverrideSprite : m_Sprite; }
    Rect DrawnRect() const;
    void DrawPart(Renderer& renderer, Rect part, Vec2 uvMin, Vec2 uvMax, Vec2 rasterSize, Color color);
    void DrawSliced(Renderer& renderer, Rect r, Color color);
    void DrawRadial(Renderer& renderer, Rect r, Vec2 rasterSize, Color color);
    // The size in screen pixels of `r` drawn through the node's transform.
    Vec2 ScreenSizeOf(Rect r) const;

    const Sprite* m_Sprite = nullptr;
    const Sprite* m_OverrideSprite = nullptr;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace platform
