/*
 * Sends an item that stands for a number of bullets along a path and reports its arrival through a
 * callback. PlayPath stores the count and callback, then hands the movement to the NodeAgent,
 * whose end leads to OnPathEnded.
 */
#include "combat/PathBullet.h"

#include <string>
#include <utility>

#include "combat/path/NodeAgent.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace game {

RR_REGISTER_COMPONENT(PathBullet);

void PathBullet::Fields(platform::FieldVisitor& f) {
    f("m_NodeAgent", m_NodeAgent);
}

void PathBullet::Validate(platform::ContentErrors& errors) const {
    if (!m_NodeAgent) {
        errors.Add(platform::ContentErrors::Where(*this, "m_NodeAgent"), "must name the item's NodeAgent");
    }
}

path::NodeAgent* PathBullet::GetNodeAgent() const {
    return m_NodeAgent.get();
}

void PathBullet::PlayPath(path::NodePath* _NodePath, int _Count, float _XOffset,
                          std::function<void(PathBullet*)> _OnEnded) {
    // Set before anything starts, because the arrival may come within this very call and the
    // callback may read the count.
    m_Count = _Count;
    m_IsPlaying = true;
    m_EndCallback = std::move(_OnEnded);
    path::NodeAgent* agent = m_NodeAgent.get();
    if (agent == nullptr) {
        // Nothing can carry it: it arrives at once, so its bullets are not lost.
        platform::Log::Error("Treadmill item " + platform::QuoteText(node()->Path()) +
                             " has no NodeAgent; its " + std::to_string(_Count) + " bullets arrive at once");
        OnPathEnded();
        return;
    }
    // The agent may finish after this item is gone, so the callback checks a Ref rather than using
    // a captured this.
    platform::Ref<PathBullet> self(this);
    agent->Play(_NodePath, _XOffset, [self] {
        if (PathBullet* bullet = self.get()) {
            bullet->OnPathEnded();
        }
    });
}

void PathBullet::StopPath() {
    m_IsPlaying = false;
    if (path::NodeAgent* agent = m_NodeAgent.get()) {
        agent->Stop();
    }
}

void PathBullet::OnPathEnded() {
    if (m_EndCallback) {
        // Runs a copy, since the callback may start a new path or destroy the item, which would
        // replace or free the stored function mid-call.
        const std::function<void(PathBullet*)> callback = m_EndCallback;
        callback(this);
    }
}

void PathBullet::OnDestroy() {
    if (m_IsPlaying) {
        StopPath();
    }
}

}  // namespace game
