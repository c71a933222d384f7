#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace platform {

class Renderer;
class RectTransform;

// The base of what an interface node shows (images, labels): a colour, and whether it catches the pointer.
// A graphic catches the pointer even when fully transparent, which is how invisible blockers work.
class Graphic : public Component {
public:
    void Fields(FieldVisitor& f) override;

    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // A colour multiplied in by whatever drives the graphic's state (a button's tint); not content.
    Color tint() const { return m_Tint; }
    void SetTint(Color tint) { m_Tint = tint; }

    RectTransform* rectTransform() const;
    // Whether the screen point falls on it.
    virtual bool HitTest(Vec2 screen) const;
    // Draws with `alpha` from the canvas groups above.
    virtual void DrawUi(Renderer& renderer, float alpha) = 0;

protected:
    // The colour to draw with: colour, tint and the groups' alpha.
    Color DrawColor(float alpha) const;

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    Color m_Tint = Color::White();
};

}  // namespace platform
