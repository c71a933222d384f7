#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace platform {

SpriteQuad SpriteQuad::FromCorners(Vec2 corner, Vec2 xEdge, Vec2 yEdge) {
    SpriteQuad q;
    q.center = corner + (xEdge + yEdge) * 0.5f;
    q.size = {xEdge.Length(), yEdge.Length()};
    q.angle = q.size.x > 0.0f ? std::atan2(xEdge.y, xEdge.x) * kRad2Deg : 0.0f;
    // Turning the x edge onto the screen's x axis leaves the y edge pointing down when the image is
    // mirrored: drawing it flipped vertically at that angle gives the same picture.
    if (xEdge.x * yEdge.y - xEdge.y * yEdge.x < 0.0f) {
        q.flipY = true;
    }
    if (std::fabs(q.angle) < 1e-3f) {
        q.angle = 0.0f;
    }
    return q;
}

bool SpriteQuad::Touches(Vec2Int screen) const {
    // The circle around the quad, which holds it at any angle.
    const float r = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    return center.x + r >= 0.0f && center.y + r >= 0.0f && center.x - r <= static_cast<float>(screen.x) &&
           center.y - r <= static_cast<float>(screen.y);
}

}  // namespace platform
