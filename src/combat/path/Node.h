#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game::path {

class Link;

// A point of a route (a belt, a track). It knows the links that start at it, each leading to one other
// point; a link makes itself known to its start point when it is created. The point's place is its
// scene node's world position, read whenever it is asked.
class Node final : public platform::Component {
public:
    // Records `_Link` as the way to `_Target`. A second link to the same point is kept, but lookups find
    // the first.
    void RegisterLink(Node* _Target, Link* _Link);
    bool IsNodeReachable(const Node* _Target) const;
    // The first link registered towards `_Target`, or nullptr when none leads there.
    Link* GetLink(const Node* _Target) const;

    platform::Vec3 GetPosition() const;

private:
    std::vector<platform::Ref<Node>> m_ReachableNodes;
    std::vector<platform::Ref<Link>> m_Links;  // m_Links[i] leads to m_ReachableNodes[i]
};

}  // namespace game::path
