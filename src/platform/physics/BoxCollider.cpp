#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"

namespace platform {

RR_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Fields(FieldVisitor& f) {
    f("m_Size", m_Size);
    f("m_Offset", m_Offset);
}

void BoxCollider::SetSize(Vec2 size) {
    m_Size = size;
    if (node() != nullptr) {
        node()->scene().NoteChange();
    }
}

void BoxCollider::SetOffset(Vec2 offset) {
    m_Offset = offset;
    if (node() != nullptr) {
        node()->scene().NoteChange();
    }
}

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Node* n = node();
    const Quat rotation = n->rotation();
    const Vec3 scale = n->lossyScale();
    const Vec3 centre = n->position();

    // Scaling stretches the box within its plane but never tilts the plane: its normal is the node's
    // local z turned by the world rotation.
    const Vec3 normal = rotation * Vec3{0.0f, 0.0f, 1.0f};
    const float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = Dot(centre - ray.origin, normal) / along;
    if (!(distance >= 0.0f && distance <= maxDistance)) {
        return std::nullopt;
    }
    const Vec3 point = ray.GetPoint(distance);

    // The hit in the node's rotated frame, still scaled, compared with the scaled box: no division, so
    // a zero scale gives an empty box rather than a blow-up. Edges count as inside.
    const Vec3 local = rotation.Inverse() * (point - centre);
    const float halfX = std::fabs(m_Size.x * scale.x) * 0.5f;
    const float halfY = std::fabs(m_Size.y * scale.y) * 0.5f;
    if (!(halfX > 0.0f && halfY > 0.0f)) {
        return std::nullopt;  // a box with no area
    }
    if (std::fabs(local.x - m_Offset.x * scale.x) > halfX ||
        std::fabs(local.y - m_Offset.y * scale.y) > halfY) {
        return std::nullopt;
    }
    return distance;
}

}  // namespace platform
