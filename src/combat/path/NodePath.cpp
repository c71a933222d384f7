/*
 * Turns a distance along a list of points into a position, and decides who may move on the route.
 * ComputeCache resolves each pair of neighbouring points to a link, and the distance queries walk
 * those links while adding up their lengths. Locate and EndPosition only read that cache, so their
 * caller has to build it first. The agent queue is separate from the cache: its order is the order
 * of registration, and CanMove compares distances between neighbours in it.
 */
#include "combat/path/NodePath.h"

#include <string>

#include "combat/path/Link.h"
#include "combat/path/Node.h"
#include "combat/path/NodeAgent.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace game::path {

namespace {

std::string NameOf(const Node* _Node) {
    return _Node != nullptr ? platform::QuoteText(_Node->node()->Path()) : std::string("(none)");
}

}  // namespace

// Agents hold a plain pointer to the route, so those still queued have to drop it here. Entries
// whose agent no longer exists yield null and are skipped.
NodePath::~NodePath() {
    for (const platform::Ref<NodeAgent>& agent : m_AgentQueue) {
        if (NodeAgent* a = agent.get()) {
            a->OnPathGone(this);
        }
    }
}

void NodePath::Fields(platform::FieldVisitor& f) {
    f("m_Path", m_Path);
    f("m_QueueDistance", m_QueueDistance);
}

void NodePath::Validate(const platform::Component& _Owner, std::string_view _Field,
                        platform::ContentErrors& errors) const {
    const std::string where = platform::ContentErrors::Where(_Owner, _Field);
    if (m_Path.size() < 2) {
        errors.Add(where + ".m_Path", "must list at least two route points");
    }
    for (size_t i = 0; i < m_Path.size(); ++i) {
        if (!m_Path[i]) {
            errors.Add(where + ".m_Path[" + std::to_string(i) + "]", "names no route point (Node)");
        }
    }
    if (m_QueueDistance < 0.0f) {
        errors.Add(where + ".m_QueueDistance", "must not be negative");
    }
    // The check builds trees without waking them, so links have not registered with their points yet:
    // look for them among the links of the owner's tree.
    const platform::Node* root = _Owner.node();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    const std::vector<Link*> links = root->GetComponentsInChildren<Link>(true);
    // Writing i + 1 < size() rather than i < size() - 1 matters for an empty list, where the
    // unsigned subtraction would wrap around.
    for (size_t i = 0; i + 1 < m_Path.size(); ++i) {
        const Node* from = m_Path[i].get();
        const Node* to = m_Path[i + 1].get();
        // A missing point has already been reported above; a second error about its link would add
        // nothing.
        if (from == nullptr || to == nullptr) {
            continue;
        }
        bool linked = false;
        for (const Link* link : links) {
            linked = linked || (link->GetFromNode() == from && link->GetToNode() == to);
        }
        if (!linked) {
            errors.Add(where + ".m_Path[" + std::to_string(i) + "]",
                       "no link leads from " + NameOf(from) + " to the next point " + NameOf(to));
        }
    }
}

void NodePath::RegisterAgent(NodeAgent* _Agent) {
    m_AgentQueue.emplace_back(_Agent);
}

// Erasing keeps the others in order, so the agent behind the removed one now queues behind whoever
// was ahead of it.
void NodePath::UnregisterAgent(const NodeAgent* _Agent) {
    for (auto it = m_AgentQueue.begin(); it != m_AgentQueue.end(); ++it) {
        if (it->get() == _Agent) {
            m_AgentQueue.erase(it);
            return;
        }
    }
}

void NodePath::ComputeCache() {
    if (m_HasCache) {
        return;
    }
    // Set before the work, so a broken route is neither resolved again nor logged again on later
    // calls.
    m_HasCache = true;
    m_NodeLinks.clear();
    m_Length = 0.0f;
    for (size_t i = 0; i + 1 < m_Path.size(); ++i) {
        const Node* from = m_Path[i].get();
        const Node* to = m_Path[i + 1].get();
        Link* link = from != nullptr ? from->GetLink(to) : nullptr;
        if (link == nullptr) {
            platform::Log::Error("Route: no link from " + NameOf(from) + " to " + NameOf(to) +
                                 "; the route ends at point " + std::to_string(i));
            // With points A, B, C, D and no link from B to C, only A to B is kept, m_Length is
            // that link's length and the log names point 1. Carrying on to C to D would join two
            // separate stretches as if they touched.
            break;
        }
        m_Length += link->GetLength();
        m_NodeLinks.emplace_back(link);
    }
}

float NodePath::GetLength() {
    ComputeCache();
    return m_Length;
}

// Both ends of each link are tested, so the first and the last point are found too. With links of
// 3 and 4 from A through B to C, A gives 0, B gives 3 and C gives 7. A point the route visits
// twice gives its first distance.
float NodePath::GetNodeDistance(const Node* _Node) {
    ComputeCache();
    float distance = 0.0f;
    for (const platform::Ref<Link>& ref : m_NodeLinks) {
        Link* link = ref.get();
        if (link == nullptr) {
            continue;
        }
        if (link->GetFromNode() == _Node) {
            return distance;
        }
        distance += link->GetLength();
        if (link->GetToNode() == _Node) {
            return distance;
        }
    }
    return m_Length;
}

Link* NodePath::Locate(float _Distance, float& _Start) const {
    float start = 0.0f;
    for (const platform::Ref<Link>& ref : m_NodeLinks) {
        Link* link = ref.get();
        if (link == nullptr) {
            continue;
        }
        const float end = start + link->GetLength();
        // The strict comparison hands a shared point to the following link: with lengths 3 and 4,
        // distance 3 falls in the second link with _Start 3, while distance 7 falls in none.
        // _Start is written only when a link is returned.
        if (end > _Distance) {
            _Start = start;
            return link;
        }
        start = end;
    }
    return nullptr;
}

platform::Vec3 NodePath::EndPosition() const {
    // Searched from the back for the last link that still exists, because a link can be destroyed
    // after the cache was built.
    for (auto it = m_NodeLinks.rbegin(); it != m_NodeLinks.rend(); ++it) {
        if (Link* link = it->get()) {
            return link->GetPositionByTime(1.0f);
        }
    }
    // A route without a single link: its first point, if it has one.
    const Node* first = m_Path.empty() ? nullptr : m_Path.front().get();
    return first != nullptr ? first->GetPosition() : platform::Vec3{};
}

platform::Vec3 NodePath::GetPosByDistance(float _Distance) {
    bool finished = false;
    return MoveByDistance(_Distance, _Distance, finished);
}

bool NodePath::CanMove(const NodeAgent* _Agent, float _To) const {
    size_t index = 0;
    while (index < m_AgentQueue.size() && m_AgentQueue[index].get() != _Agent) {
        ++index;
    }
    // Also covers an agent that was unregistered: it is refused rather than treated as the front
    // of the queue.
    if (index == m_AgentQueue.size()) {
        return false;
    }
    // The agent ahead is the nearest one registered before it that still exists.
    for (size_t i = index; i > 0; --i) {
        if (const NodeAgent* ahead = m_AgentQueue[i - 1].get()) {
            // The gap must stay strictly larger: with a queue distance of 2 and the agent ahead at
            // 10, moving to 7.5 is allowed and moving to 8 is not. An agent that has finished but
            // is still registered goes on holding back those behind it.
            return ahead->GetDistance() - _To > m_QueueDistance;
        }
    }
    return true;
}

platform::Vec3 NodePath::MoveByDistance(float, float _To, bool& _IsFinished) {
    // Needed before Locate, which would find no links in an unbuilt cache and so report the route
    // as finished.
    ComputeCache();
    float start = 0.0f;
    if (Link* link = Locate(_To, start)) {
        _IsFinished = false;
        return link->GetPositionByDistance(_To - start);
    }
    _IsFinished = true;
    return EndPosition();
}

}  // namespace game::path
