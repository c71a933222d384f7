#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A line between two points with a dot at each end, in the colour of its side (aiming visuals).
class BulletLine final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(bool _IsPlayer);
    void Refresh(platform::Vec3 _FromPos, platform::Vec3 _ToPos);

    // Places `_Node` at the midpoint of the two points, turned along them, and stretches `_Renderer` to
    // `_Length` (its height kept). Shared by the line effects.
    static void PlaceBetween(platform::Node& _Node, platform::SpriteRenderer* _Renderer,
                             platform::Vec3 _FromPos, platform::Vec3 _ToPos, float _Length);

private:
    platform::Ref<platform::SpriteRenderer> m_FromDot;
    platform::Ref<platform::SpriteRenderer> m_ToDot;
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    platform::Color m_PlayerColor = platform::Color::White();
    platform::Color m_EnemyColor = platform::Color::White();
};

}  // namespace game
