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
    m_LineDirty = true;
    // Room for the whole trail (and the point that pushes the oldest out) from the start, in the line
    // too: a flight then allocates nothing as its trail grows.
    const auto most = static_cast<size_t>(std::max(0, m_MaxPosCount));
    m_LocalPositions.reserve(most + 1);
    if (platform::LineRenderer* line = m_LineRenderer.get(); line != nullptr && line->positionCount() == 0) {
        line->SetPositionCount(static_cast<int>(most));
        line->SetPositionCount(0);
    }
    AddPoint(ToRef(node()->position()));
    RefreshLine();
}

void BulletBehaviour_Trail::End() {}

void BulletBehaviour_Trail::Refresh(float) {
    const platform::Vec3 p = ToRef(node()->position());
    // At an offset of 0.1, a step of 0.04 stores nothing and leaves m_LastPos alone, so small
    // steps add up until they pass 0.1.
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
    m_LineDirty = true;
}

void BulletBehaviour_Trail::RefreshLine() {
    platform::LineRenderer* line = m_LineRenderer.get();
    if (line == nullptr) {
        return;
    }
    const platform::Node* ref = m_RefTr.get();
    const float z = node()->position().z + m_ZOffset;
    // The line changes only when a point came, the reference moved or the bullet's depth changed.
    const uint32_t refVersion = ref != nullptr ? ref->transformVersion() : 0;
    if (!m_LineDirty && ref == m_LineRef && refVersion == m_LineRefVersion && z == m_LineZ &&
        line->positionCount() == static_cast<int>(m_LocalPositions.size())) {
        return;
    }
    m_LineDirty = false;
    m_LineRef = ref;
    m_LineRefVersion = refVersion;
    m_LineZ = z;
    line->SetPositionCount(static_cast<int>(m_LocalPositions.size()));
    if (ref == nullptr) {
        for (size_t i = 0; i < m_LocalPositions.size(); ++i) {
            line->SetPosition(static_cast<int>(i), {m_LocalPositions[i].x, m_LocalPositions[i].y, z});
        }
        return;
    }
    // The reference's transform read once for the whole line (the same arithmetic as TransformPoint).
    const platform::Vec3 origin = ref->position();
    const platform::Quat rotation = ref->rotation();
    const platform::Vec3 scale = ref->lossyScale();
    for (size_t i = 0; i < m_LocalPositions.size(); ++i) {
        const platform::Vec3 w = origin + rotation * platform::Scale(scale, m_LocalPositions[i]);
        line->SetPosition(static_cast<int>(i), {w.x, w.y, z});
    }
}

}  // namespace game
