#pragma once

#include <optional>

#include "platform/math/Vec2.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace platform {

// A rectangle in its node's local xy plane (z = 0), centred on m_Offset, m_Size across, carried by the
// node's world transform. Ray casts find it while it is enabled and its node is active in hierarchy.
class BoxCollider : public Component {
public:
    void Fields(FieldVisitor& f) override;

    // The distance along `ray` at which it crosses this box, if it does within 0..maxDistance; enabled
    // state and layer play no part. A ray lying in the box's plane does not hit it.
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const;

    Vec2 size() const { return m_Size; }
    Vec2 offset() const { return m_Offset; }
    // Through these, so that the ray casts' broad phase sees the new shape.
    void SetSize(Vec2 size);
    void SetOffset(Vec2 offset);

private:
    Vec2 m_Size{1.0f, 1.0f};
    Vec2 m_Offset;
};

}  // namespace platform
