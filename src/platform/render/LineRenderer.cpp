/*
 * Turns a polyline into a triangle mesh in screen pixels. Draw projects the points through the
 * camera, measures the distance along the projected line, places two vertices at each point, one
 * on either side, and joins every pair to the one before. WorldPoint settles the local or world
 * choice for both bounds() and Draw. The vertex and index vectors are members only to reuse their
 * storage; each Draw that builds a mesh clears them first.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(LineRenderer);

namespace {

// Corners are mitred up to this multiple of the half width, then cut square.
constexpr float kMiterLimit = 2.0f;

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). The length is unchanged.
Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

void LineRenderer::Fields(FieldVisitor& f) {
    Drawable::Fields(f);
    f("m_Positions", m_Positions);
    f("m_UseWorldSpace", m_UseWorldSpace);
    f("m_StartWidth", m_StartWidth);
    f("m_EndWidth", m_EndWidth);
    f("m_StartColor", m_StartColor);
    f("m_EndColor", m_EndColor);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line. Shrinking drops points from the end, and growing keeps
    // those already set.
    m_Positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_Positions[static_cast<std::size_t>(index)] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) {
        m_Positions[static_cast<std::size_t>(index)] = position;
    }
}

void LineRenderer::SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
}

Vec3 LineRenderer::WorldPoint(std::size_t i) const {
    return m_UseWorldSpace ? m_Positions[i] : node()->TransformPoint(m_Positions[i]);
}

Bounds LineRenderer::bounds() const {
    if (m_Positions.empty()) {
        return {node()->position(), {}};
    }
    Bounds b{WorldPoint(0), {}};
    for (std::size_t i = 1; i < m_Positions.size(); ++i) {
        b.Encapsulate(WorldPoint(i));
    }
    // size is the full extent, so adding the larger whole width moves each side out by half of it.
    const float pad = std::max(m_StartWidth, m_EndWidth);
    b.size += Vec3{pad, pad, 0.0f};
    return b;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const std::size_t n = m_Positions.size();
    if (n < 2) {
        return;
    }
    // Screen points, and the length along the line at each for width and colour.
    std::vector<Vec2> points(n);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = camera.WorldToScreenPoint(WorldPoint(i)).xy();
        if (i > 0) {
            along[i] = along[i - 1] + Distance(points[i], points[i - 1]);
        }
    }
    const float total = along.back();
    // The points all project to one spot, as for a line seen end-on. There is no direction to
    // follow, and t below would divide by zero.
    if (total <= 0.0f) {
        return;
    }
    const float ppu = camera.pixelsPerUnit();
    m_Vertices.clear();
    m_Indices.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // The first point has no incoming segment and the last no outgoing one; a zero vector
        // stands in, so the sum below is just the other direction.
        const Vec2 in = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vec2{};
        const Vec2 out = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vec2{};
        Vec2 tangent = (in + out).Normalized();
        // The two directions cancel where the line doubles straight back; the outgoing one is then
        // used alone, or the incoming one if there is none.
        if (tangent.SqrLength() == 0.0f) {
            tangent = out.SqrLength() > 0.0f ? out : in;
        }
        Vec2 normal = Perpendicular(tangent);
        // Mitre: keep the stroke's width across the corner, within the limit.
        const Vec2 reference = out.SqrLength() > 0.0f ? out : in;
        // The cosine of half the turn. A 90 degree corner gives about 0.707 and a mitre of 1.414;
        // from a turn of 120 degrees, where the cosine is 0.5, the limit of 2 holds.
        const float cosHalf = std::fabs(Dot(normal, Perpendicular(reference)));
        const float miter = cosHalf > 1.0f / kMiterLimit ? 1.0f / cosHalf : kMiterLimit;
        const float t = along[i] / total;
        // Widths 0.1 and 0.3 at t = 0.5 give a width of 0.2, so a half width of 0.1 units before
        // the scale to pixels and the mitre.
        const float halfWidth = 0.5f * (m_StartWidth + (m_EndWidth - m_StartWidth) * t) * ppu * miter;
        const Color color = Color::Lerp(m_StartColor, m_EndColor, t);
        normal = normal * halfWidth;
        m_Vertices.push_back({points[i] + normal, color, {t, 1.0f}});
        m_Vertices.push_back({points[i] - normal, color, {t, 0.0f}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 0, 1, 2 and 1, 3,
            // 2, which share an edge and fill the segment.
            const int b = static_cast<int>(2 * i);
            m_Indices.insert(m_Indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }
    renderer.DrawTriangles(nullptr, {}, m_Vertices, m_Indices);
}

}  // namespace platform
