/*
 * Keeps the outgoing links of one route point and finds them by the point they lead to; each Link
 * adds itself from its Awake, so lookups are complete only after those have run.
 */
#include "combat/path/Node.h"

#include "combat/path/Link.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game::path {

RR_REGISTER_COMPONENT(Node);

void Node::RegisterLink(Node* _Target, Link* _Link) {
    // The two lists share their indexes, so entries must be added in pairs.
    m_ReachableNodes.emplace_back(_Target);
    m_Links.emplace_back(_Link);
}

bool Node::IsNodeReachable(const Node* _Target) const {
    for (const platform::Ref<Node>& reachable : m_ReachableNodes) {
        if (reachable.get() == _Target) {
            return true;
        }
    }
    return false;
}

Link* Node::GetLink(const Node* _Target) const {
    for (size_t i = 0; i < m_ReachableNodes.size(); ++i) {
        // With two links to the same target, the first one registered is returned.
        if (m_ReachableNodes[i].get() == _Target) {
            return m_Links[i].get();
        }
    }
    return nullptr;
}

platform::Vec3 Node::GetPosition() const {
    return node()->position();
}

}  // namespace game::path
