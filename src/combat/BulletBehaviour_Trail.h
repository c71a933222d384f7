#pragma once

#include <cstdint>
#include <vector>

#include "combat/BulletBehaviour.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class LineRenderer;
class Node;
}  // namespace platform

namespace game {

// A trail of the bullet's recent positions, newest first, kept relative to the player's truck so that it
// travels with the moving scene.
class BulletBehaviour_Trail final : public BulletBehaviour {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    void Play(bool _IsPlayer, Weapon* _Weapon, Truck* _Sender, Truck* _Target) override;
    void End() override;
    void Refresh(float _NormalizedTime) override;
    const std::vector<platform::Vec3>& GetLocalPositions() const { return m_LocalPositions; }

private:
    // A world position in the trail's frame of reference.
    platform::Vec3 ToRef(platform::Vec3 _WorldPos) const;
    void AddPoint(platform::Vec3 _LocalPos);
    void RefreshLine();
    platform::Ref<platform::LineRenderer> m_LineRenderer;
    float m_DistanceOffset = 0.1f;
    int m_MaxPosCount = 10;
    float m_ZOffset = 0.1f;

    platform::Ref<platform::Node> m_RefTr;
    std::vector<platform::Vec3> m_LocalPositions;
    platform::Vec3 m_LastPos{};
    // What the line was last drawn from: redrawn only when one of them changed.
    bool m_LineDirty = true;
    const platform::Node* m_LineRef = nullptr;
    uint32_t m_LineRefVersion = 0;
    float m_LineZ = 0.0f;
};

}  // namespace game
