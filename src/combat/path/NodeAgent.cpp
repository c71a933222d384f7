/*
 * Advances an agent along its route by distance rather than by free movement. Play resets the
 * travel state and joins the route's queue. Update then proposes a distance, asks NodePath whether
 * the queue allows it, and takes the position from the route before turning and shifting the node.
 * m_Distance is what the agents behind are held back against, so it changes only once a step has
 * been accepted.
 */
#include "combat/path/NodeAgent.h"

#include <utility>

#include "combat/path/NodePath.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game::path {

RR_REGISTER_COMPONENT(NodeAgent);

void NodeAgent::Fields(platform::FieldVisitor& f) {
    f("m_Speed", m_Speed);
}

void NodeAgent::Validate(platform::ContentErrors& errors) const {
    // Written as a negated comparison so that NaN is rejected along with zero and negative speeds.
    if (!(m_Speed > 0.0f)) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Speed"),
                   "must be positive (distance per second along the route)");
    }
}

void NodeAgent::Play(NodePath* _Path, float _XOffset, std::function<void()> _OnEnded) {
    m_NodePath = _Path;
    m_Distance = 0.0f;
    m_XOffset = _XOffset;
    // The first step is measured from where the node stands now, so its first heading depends on
    // this position.
    m_LastLocalPos = node()->localPosition();
    m_EndCallback = std::move(_OnEnded);
    m_IsPlaying = m_NodePath != nullptr;
    if (m_NodePath != nullptr) {
        m_NodePath->RegisterAgent(this);
    }
}

void NodeAgent::Stop() {
    m_IsPlaying = false;
    if (m_NodePath != nullptr) {
        m_NodePath->UnregisterAgent(this);
    }
}

// Clearing the pointer keeps a later Stop from calling into the destroyed route. The end callback
// is not run.
void NodeAgent::OnPathGone(const NodePath* _Path) {
    if (m_NodePath == _Path) {
        m_NodePath = nullptr;
        m_IsPlaying = false;
    }
}

void NodeAgent::Update() {
    if (!m_IsPlaying || m_IsPathFinished || m_NodePath == nullptr) {
        return;
    }
    const float distance = m_Distance + m_Speed * world().time().delta();
    // A refused step leaves m_Distance alone, so time spent waiting is not made up later.
    if (!m_NodePath->CanMove(this, distance)) {
        return;
    }
    bool finished = false;
    platform::Node* self = node();
    self->SetPosition(m_NodePath->MoveByDistance(m_Distance, distance, finished));

    const platform::Vec3 local = self->localPosition();
    const platform::Vec3 step = local - m_LastLocalPos;
    // Stored before the sideways shift below; otherwise the offset would leak into the next step
    // and skew its heading.
    m_LastLocalPos = local;
    const platform::Vec3 forward = platform::Vec3::Forward();
    self->SetRotation(
        platform::Quat::AngleAxis(platform::SignedAngle(platform::Vec3::Right(), step, forward), forward));
    const platform::Vec3 side = platform::Cross(step, forward);
    const float sideLength = side.Length();
    // A step of almost no length has no usable direction; the zero vector avoids dividing by it.
    m_SideDir = sideLength > 0.00001f ? side / sideLength : platform::Vec3{};
    self->SetPosition(self->position() + m_SideDir * m_XOffset);

    if (finished) {
        m_IsPathFinished = true;
        // A copy: the callback may start the agent again, which replaces it.
        const std::function<void()> callback = m_EndCallback;
        if (callback) {
            callback();
        }
    } else {
        // Skipped on the finishing step: at distance 9.5 of a route 10 long, a step to 10.5
        // finishes with GetDistance still 9.5.
        m_Distance = distance;
    }
}

}  // namespace game::path
