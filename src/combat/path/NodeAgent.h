#pragma once

#include <functional>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game::path {

class NodePath;

// Moves its node along a route at m_Speed (distance per second of game time), queueing behind the
// agent ahead. Each step it faces its direction of travel (its x axis along the step), rides
// m_XOffset to the right of the centre line, and at the end lands on the last point and calls its end
// callback, once. An agent runs one route in its life; it stays in the route's queue, even when
// finished, until Stop.
class NodeAgent final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Starts travelling `_Path` from its start. The path must outlive the travel or let the agent go
    // (a NodePath does when it is destroyed).
    void Play(NodePath* _Path, float _XOffset, std::function<void()> _OnEnded);
    // Stops where it is and leaves the route's queue.
    void Stop();

    float GetDistance() const { return m_Distance; }
    bool IsPlaying() const { return m_IsPlaying; }
    bool IsPathFinished() const { return m_IsPathFinished; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float _Speed) { m_Speed = _Speed; }

protected:
    void Update() override;

private:
    friend class NodePath;
    // The route is going away: stop without touching it.
    void OnPathGone(const NodePath* _Path);

    NodePath* m_NodePath = nullptr;
    float m_Speed = 0.0f;  // editor-set
    bool m_IsPlaying = false;
    bool m_IsPathFinished = false;
    float m_XOffset = 0.0f;  // to the right of the direction of travel
    float m_Distance = 0.0f;
    platform::Vec3 m_LastLocalPos{};  // at the last step, before the sideways offset
    platform::Vec3 m_SideDir{};       // unit vector to the right of the last step
    std::function<void()> m_EndCallback;
};

}  // namespace game::path
