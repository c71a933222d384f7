#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Node;
class Rigidbody;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A detachable piece of a truck. On the intact truck only its target (the piece as drawn on the truck)
// shows. When thrown off it leaves the truck as a root of the scene, shows its own sprite on the
// "Effects" sorting layer and flies as a dynamic body with a random launch direction, speed and spin;
// it lands and bounces on the road until the next round setup puts it back.
class TruckPart final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Throws the piece off. Draws angle, then speed, then spin from the World's random.
    void Play();
    // Back on the truck where it was created, hidden, and still.
    void Reset();

    bool IsFlying() const { return m_IsFlying; }

    static constexpr const char* c_FlyingSortingLayer = "Effects";

protected:
    void Awake() override;

private:
    // Editor-set.
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    platform::Ref<platform::Node> m_Target;
    platform::Vec2 m_AngleRange{};
    platform::Vec2 m_VelocityRange{};
    platform::Vec2 m_AngularRange{};

    platform::Ref<platform::Node> m_DefaultParent;
    platform::Vec3 m_DefaultPos{};
    platform::Quat m_DefaultRot = platform::Quat::Identity();
    int m_DefaultSortingIndex = 0;
    // What the flying piece collides with (the editor's mask); nothing while it is on the truck, so the
    // pieces still on board do not knock the flying ones about.
    int m_FlyingCollisionMask = 0;
    bool m_IsFlying = false;
};

}  // namespace game
