/*
 * Stores a box as centre and full size and derives its corners on each call, so there is no second
 * representation to keep in step.
 */
#pragma once

#include <algorithm>

#include "platform/math/Vec3.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 size;

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool Contains(Vec3 p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to take in `p`.
    void Encapsulate(Vec3 p) {
        // Both corners must be worked out before center and size are assigned, because min() and
        // max() read those fields.
        const Vec3 lo{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
        const Vec3 hi{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
};

}  // namespace platform
