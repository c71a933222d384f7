/*
 * Converts between world space and screen pixels for an orthographic view. Both directions use the
 * node's position and rotation and the one scale from pixelsPerUnit, so they must change together.
 * The screen size is asked of the World's Screen on each call, so nothing here needs updating
 * after a resize.
 */
#include "platform/render/Camera.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

RR_REGISTER_COMPONENT(Camera);

void Camera::Fields(FieldVisitor& f) {
    f("m_OrthographicSize", m_OrthographicSize);
    f("m_BackgroundColor", m_BackgroundColor);
}

// The negated comparison rejects NaN as well.
void Camera::Validate(ContentErrors& errors) const {
    // Zero or less would put the whole world on one point of the screen.
    if (!(m_OrthographicSize > 0.0f)) {
        errors.Add("m_OrthographicSize", "must be positive");
    }
}

Vec2 Camera::pixelSize() const {
    return Screen::Of(node()->scene().world()).pixelSize().ToVec2();
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    return size.x / size.y;
}

float Camera::pixelsPerUnit() const {
    // A screen 1000 pixels high with size 5 gives 1000 / 10 = 100 pixels per unit, used for both
    // axes.
    return pixelSize().y / (2.0f * m_OrthographicSize);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Quat rotation = node()->rotation();
    const Vec3 d = world - node()->position();
    const float ppu = pixelsPerUnit();
    const Vec2 half = pixelSize() * 0.5f;
    // At 100 pixels per unit on a 600 pixel wide screen, a point 2 units to the right lands at x =
    // 200 + 300 = 500.
    return {Dot(d, rotation * Vec3::Right()) * ppu + half.x, Dot(d, rotation * Vec3::Up()) * ppu + half.y,
            Dot(d, rotation * Vec3::Forward())};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Quat rotation = node()->rotation();
    const float ppu = pixelsPerUnit();
    const Vec2 half = pixelSize() * 0.5f;
    return node()->position() + rotation * Vec3::Right() * ((screen.x - half.x) / ppu) +
           rotation * Vec3::Up() * ((screen.y - half.y) / ppu) + rotation * Vec3::Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Depth 0 puts the origin in the camera's plane; the rays of all screen points are parallel.
    return Ray(ScreenToWorldPoint(Vec3(screen, 0.0f)), node()->rotation() * Vec3::Forward());
}

Camera* Camera::MainOf(World& world) {
    for (Camera* camera : world.scene().FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace platform
