#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class Component;
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game::path {

class Link;
class Node;
class NodeAgent;

// A route through linked points, travelled by distance, and the queue of the agents on it. It is a
// plain record embedded in the component that owns the route (a treadmill's belt); agents keep a
// pointer to it while they travel, so it neither copies nor moves, and when it goes it lets the agents
// still on it go.
//
// The links between consecutive points and the total length are worked out once, on first use, and
// never again: the route may move as a whole afterwards (positions are read live) but not change shape.
// A pair of consecutive points without a link between them ends the route at the first of them (one
// error line). An agent waits while its next step would bring it within m_QueueDistance, measured along
// the route, of the agent registered before it.
class NodePath {
public:
    NodePath() = default;
    ~NodePath();
    NodePath(const NodePath&) = delete;
    NodePath& operator=(const NodePath&) = delete;

    void Fields(platform::FieldVisitor& f);
    // The route's content rules, reported against `_Owner`'s field `_Field`: at least two points, none
    // missing, and a link from each point to the next among the links of `_Owner`'s tree.
    void Validate(const platform::Component& _Owner, std::string_view _Field,
                  platform::ContentErrors& errors) const;

    void RegisterAgent(NodeAgent* _Agent);
    // Removes the agent's first entry in the queue (nothing when it has none).
    void UnregisterAgent(const NodeAgent* _Agent);

    float GetLength();
    // How far along the route `_Node` lies; the total length for a point that is not on it.
    float GetNodeDistance(const Node* _Node);
    // The point `_Distance` along the route, which should lie in [0, length); past the end it is the
    // last point.
    platform::Vec3 GetPosByDistance(float _Distance);
    // Whether `_Agent` may advance to `_To`: always at the front of the queue, else only while it stays
    // more than m_QueueDistance behind the agent ahead. An agent not in the queue may not move.
    bool CanMove(const NodeAgent* _Agent, float _To) const;
    // The point at `_To`; `_IsFinished` tells whether `_To` is at or past the end, where the point is the
    // last one. `_From` plays no part.
    platform::Vec3 MoveByDistance(float _From, float _To, bool& _IsFinished);

    const std::vector<platform::Ref<Node>>& GetPath() const { return m_Path; }
    float GetQueueDistance() const { return m_QueueDistance; }
    size_t GetAgentCount() const { return m_AgentQueue.size(); }

private:
    void ComputeCache();
    // The link `_Distance` falls in (never one of no length) and the distance at which it starts, or
    // nullptr at or past the end.
    Link* Locate(float _Distance, float& _Start) const;
    platform::Vec3 EndPosition() const;

    // Editor-set.
    std::vector<platform::Ref<Node>> m_Path;
    float m_QueueDistance = 0.0f;

    bool m_HasCache = false;
    std::vector<platform::Ref<Link>> m_NodeLinks;
    float m_Length = 0.0f;
    std::vector<platform::Ref<NodeAgent>> m_AgentQueue;
};

}  // namespace game::path
