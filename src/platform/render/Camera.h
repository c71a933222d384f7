#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace platform {

class World;

// An orthographic camera looking along its node's forward axis (+z, away from the viewer). It shows
// 2 × orthographic size world units from the bottom of the screen to the top, centred on its node.
// Screen points are pixels of the play column (Screen), the same the pointer and the canvases use, with
// the origin at its bottom-left and y up; their z is the depth in front of the camera.
class Camera : public Component {
public:
    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) const override;

    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size > 0.0f ? size : m_OrthographicSize; }
    Color backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color c) { m_BackgroundColor = c; }

    // The screen this camera draws to (the World's play column), in pixels.
    Vec2 pixelSize() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at screen position (x, y), `screen.z` units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the camera's plane through the screen point, along the view direction.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(screen.xy()); }

    // The first active, enabled camera of the World's scene; null when there is none.
    static Camera* MainOf(World& world);

private:
    float m_OrthographicSize = 5.0f;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace platform
