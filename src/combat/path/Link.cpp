/*
 * Holds what the route links share: two end points, read live, and a length filled in by the
 * derived class's ComputeCache. Awake files the link with its start point, and GetLength works out
 * the length on demand.
 */
#include "combat/path/Link.h"

#include "combat/path/Node.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace game::path {

void Link::Fields(platform::FieldVisitor& f) {
    f("m_FromNode", m_FromNode);
    f("m_ToNode", m_ToNode);
}

void Link::Validate(platform::ContentErrors& errors) const {
    if (!m_FromNode) {
        errors.Add(platform::ContentErrors::Where(*this, "m_FromNode"),
                   "must name the route point it starts at");
    }
    if (!m_ToNode) {
        errors.Add(platform::ContentErrors::Where(*this, "m_ToNode"),
                   "must name the route point it leads to");
    }
}

// A link with a missing end is logged and never registered, so Node::GetLink cannot return it.
void Link::Awake() {
    Node* from = m_FromNode.get();
    Node* to = m_ToNode.get();
    if (from == nullptr || to == nullptr) {
        platform::Log::Error("Route link " + platform::QuoteText(node()->Path()) +
                             " has no start or end point; no route can use it");
        return;
    }
    from->RegisterLink(to, this);
}

// m_Length is 0 until the cache is filled, so ComputeCache has to run first.
float Link::GetLength() {
    ComputeCache();
    return m_Length;
}

Node* Link::GetFromNode() const {
    return m_FromNode.get();
}

Node* Link::GetToNode() const {
    return m_ToNode.get();
}

platform::Vec3 Link::FromPosition() const {
    const Node* from = m_FromNode.get();
    return from != nullptr ? from->GetPosition() : platform::Vec3{};
}

platform::Vec3 Link::ToPosition() const {
    const Node* to = m_ToNode.get();
    return to != nullptr ? to->GetPosition() : platform::Vec3{};
}

}  // namespace game::path
