/*
 * Draws a straight line with a dot at each end. Init colours the three sprites for one side, and
 * Refresh lays them out between two world points. PlaceBetween does the midpoint, rotation and
 * stretching without using a BulletLine instance, so other line effects can call it with their own
 * node and sprite.
 */
#include "combat/BulletLine.h"

#include "platform/content/FieldVisitor.h"
#include "platform/math/Angles.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BulletLine);

void BulletLine::Fields(platform::FieldVisitor& f) {
    f("m_FromDot", m_FromDot);
    f("m_ToDot", m_ToDot);
    f("m_Renderer", m_Renderer);
    f("m_PlayerColor", m_PlayerColor);
    f("m_EnemyColor", m_EnemyColor);
}

void BulletLine::Init(bool _IsPlayer) {
    const platform::Color color = _IsPlayer ? m_PlayerColor : m_EnemyColor;
    for (const auto& sprite : {m_FromDot, m_ToDot, m_Renderer}) {
        if (platform::SpriteRenderer* s = sprite.get()) {
            s->SetColor(color);
        }
    }
}

void BulletLine::Refresh(platform::Vec3 _FromPos, platform::Vec3 _ToPos) {
    const float k = node()->localScale().x;
    // Dots and sprite are sized in the node's local units, so the world distance is divided by its
    // scale: points 6 apart at scale 2 give length 3 and dots at -1.5 and 1.5. A zero scale gives
    // length 0 instead of a division by zero.
    const float length = k != 0.0f ? (_ToPos - _FromPos).Length() / k : 0.0f;
    if (platform::SpriteRenderer* dot = m_FromDot.get()) {
        dot->node()->SetLocalPosition({-length / 2.0f, 0.0f, 0.0f});
    }
    if (platform::SpriteRenderer* dot = m_ToDot.get()) {
        dot->node()->SetLocalPosition({length / 2.0f, 0.0f, 0.0f});
    }
    PlaceBetween(*node(), m_Renderer.get(), _FromPos, _ToPos, length);
}

void BulletLine::PlaceBetween(platform::Node& _Node, platform::SpriteRenderer* _Renderer,
                              platform::Vec3 _FromPos, platform::Vec3 _ToPos, float _Length) {
    const platform::Vec3 d = _ToPos - _FromPos;
    _Node.SetPosition((_FromPos + _ToPos) * 0.5f);
    // The angle is signed about z, so a line pointing down turns the opposite way from one
    // pointing up.
    const float angle = platform::SignedAngle({1.0f, 0.0f, 0.0f}, d, {0.0f, 0.0f, 1.0f});
    _Node.SetRotation(platform::Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
    if (_Renderer != nullptr) {
        _Renderer->SetSize({_Length, _Renderer->size().y});
    }
}

}  // namespace game
