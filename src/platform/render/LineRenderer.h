#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

namespace platform {

// A polyline through its points, `width` world units wide from the start width to the end width and
// shaded from the start colour to the end colour along its length. Points are world positions, or local
// to the node when `m_UseWorldSpace` is off.
class LineRenderer : public Drawable {
public:
    void Fields(FieldVisitor& f) override;

    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { m_Positions = std::move(positions); }
    const std::vector<Vec3>& positions() const { return m_Positions; }

    float startWidth() const { return m_StartWidth; }
    float endWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end);
    Color startColor() const { return m_StartColor; }
    Color endColor() const { return m_EndColor; }
    void SetColors(Color start, Color end);
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }

    Bounds bounds() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    Vec3 WorldPoint(std::size_t i) const;

    std::vector<Vec3> m_Positions;
    bool m_UseWorldSpace = true;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
    // Scratch for drawing.
    std::vector<RenderVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace platform
