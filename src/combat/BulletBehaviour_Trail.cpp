#include "combat/BulletBehaviour_Trail.h"

#include <algorithm>

#include "combat/PlayerTruck.h"
#include "core/Match.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBehaviour_Trail);

void BulletBehaviour_Trail::Fields(platform::FieldVisitor& f) {
    f("m_LineRenderer", m_LineRenderer);
    f("m_DistanceOffset", m_DistanceOffset);
    f("m_MaxPosCount", m_MaxPosCount);
    f("m_ZOffset", m_ZOffset);
}

void BulletBehaviour_Trail::Validate(platform::ContentErrors& errors) const {
    if (!m_LineRenderer) {
        errors.Add("m_LineRenderer", "must name the line that draws the trail");
    }
    if (m_MaxPosCount < 0) {
        errors.Add("m_MaxPosCount", "must not be negative");
    }
}

void BulletBehaviour_Trail::Play(bool, Weapon*, Truck*, Truck*) {
    // Both sides' trails are kept relative to the player's truck, so they travel with the scene.
    const Match* match = Match::Instance(world());
    PlayerTruck* truck = match != nullptr ? match->GetPlayerTruck() : nullptr;
    m_RefTr = truck != nullptr ? truck->node() : nullptr;
    m_LocalPositions.clear();
    AddPoint(ToRef(node()->position()));
    RefreshLine();
}

void BulletBehaviour_Trail::End() {}

void BulletBehaviour_Trail::Refresh(float) {
    const platform::Vec3 p = ToRef(node()->position());
    if (platform::Distance(p, m_LastPos) > m_DistanceOffset) {
        AddPoint(p);
    }
    RefreshLine();
}

platform::Vec3 BulletBehaviour_Trail::ToRef(platform::Vec3 _WorldPos) const {
    const platform::Node* ref = m_RefTr.get();
    return ref != nullptr ? ref->InverseTransformPoint(_WorldPos) : _WorldPos;
}

void BulletBehaviour_Trail::AddPoint(platform::Vec3 _LocalPos) {
    m_LocalPositions.insert(m_LocalPositions.begin(), _LocalPos);
    if (m_LocalPositions.size() > static_cast<size_t>(std::max(0, m_MaxPosCount))) {
        m_LocalPositions.resize(static_cast<size_t>(std::max(0, m_MaxPosCount)));
    }
    m_LastPos = _LocalPos;
}

void BulletBehaviour_Trail::RefreshLine() {
    platform::LineRenderer* line = m_LineRenderer.get();
    if (line == nullptr) {
        return;
    }
    const platform::Node* ref = m_RefTr.get();
    const float z = node()->position().z + m_ZOffset;
    line->SetPositionCount(static_cast<int>(m_LocalPositions.size()));
    for (size_t i = 0; i < m_LocalPositions.size(); ++i) {
        const platform::Vec3 w =
            ref != nullptr ? ref->TransformPoint(m_LocalPositions[i]) : m_LocalPositions[i];
        line->SetPosition(static_cast<int>(i), {w.x, w.y, z});
    }
}

}  // namespace game
