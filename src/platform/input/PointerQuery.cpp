/*
 * Answers questions about the pointer from the World's current state, storing nothing but the
 * World pointer. Press state and positions come straight from Input. UiTarget passes the position
 * to the interface raycast, and WorldHit sends the main camera's ray through it into the physics
 * scene; both give nothing when the position is off the screen.
 */
#include "platform/input/PointerQuery.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

PointerQuery& PointerQuery::Of(World& world) {
    return world.Extension<PointerQuery>();
}

bool PointerQuery::pressed() const {
    return m_World->input().GetPointerDown();
}

bool PointerQuery::held() const {
    return m_World->input().GetPointer();
}

bool PointerQuery::released() const {
    return m_World->input().GetPointerUp();
}

bool PointerQuery::moved() const {
    return m_World->input().GetPointerMoved();
}

Vec2 PointerQuery::position() const {
    return m_World->input().pointerPosition();
}

Vec2 PointerQuery::pressPosition() const {
    return m_World->input().pointerPressPosition();
}

bool PointerQuery::onScreen() const {
    const Vec2 p = position();
    const Vec2 size = Screen::Of(*m_World).pixelSize().ToVec2();
    // The far edges are outside: at a width of 1080, x = 1079.5 is on screen and x = 1080 is not.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < size.x && p.y < size.y;
}

std::optional<PointerQuery::UiHit> PointerQuery::UiTarget() const {
    if (!onScreen()) {
        return std::nullopt;
    }
    // Only a World with a canvas has an interface to hit.
    const UiSystem* ui = m_World->FindExtension<UiSystem>();
    if (ui == nullptr) {
        return std::nullopt;
    }
    const std::optional<UiSystem::Hit> hit = ui->Raycast(position());
    if (!hit) {
        return std::nullopt;
    }
    return UiHit{hit->graphic, hit->handler};
}

// Makes no onScreen check, so a ray also comes back for a position off the screen; WorldHit adds
// that check itself.
std::optional<Ray> PointerQuery::WorldRay() const {
    const Camera* camera = Camera::MainOf(*m_World);
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->ScreenPointToRay(position());
}

std::optional<RaycastHit> PointerQuery::WorldHit(int layerMask, float maxDistance) const {
    const std::optional<Ray> ray = WorldRay();
    if (!ray || !onScreen()) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The distance goes before the mask here, the reverse of this method's own parameters; int and
    // float convert silently if swapped.
    if (!Physics::Raycast(m_World->scene(), *ray, hit, maxDistance, layerMask)) {
        return std::nullopt;
    }
    return hit;
}

}  // namespace platform
