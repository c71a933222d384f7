#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/scene/Component.h"

namespace platform {

class Graphic;
class Renderer;

// The root of a screen-space interface. Content is authored for a 1080 × 1920 reference screen; the canvas
// scales it to the real screen, matching the width, the height or (by default) halfway between in log
// space, and sizes its rectangle to the screen in canvas units, so stretched anchors reach the screen's
// edges. Canvases draw over the world in order of `m_SortingOrder` (then creation), each in hierarchy
// order: later siblings over earlier ones, children over parents.
class Canvas : public Component {
public:
    // The screen content is authored for, unless a canvas says otherwise.
    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    void Fields(FieldVisitor& f) override;

    Vec2 referenceResolution() const { return m_ReferenceResolution; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = match; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactorFor(Vec2Int screen) const;
    float scaleFactor() const { return m_ScaleFactor; }
    std::uint64_t serial() const { return m_Serial; }
    Canvas();
    ~Canvas() override;

    // Whether a canvas above this one owns it (then it is drawn and hit as part of that one).
    bool isNested() const;

    // Fits the canvas to the screen and lays out its tree.
    void Layout(Vec2Int screen);
    void Draw(Renderer& renderer) const;
    // The topmost graphic at the screen point that catches the pointer, or null.
    Graphic* Raycast(Vec2 screen) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_ReferenceResolution = kReferenceResolution;
    float m_MatchWidthOrHeight = 0.5f;
    int m_SortingOrder = 0;
    float m_ScaleFactor = 1.0f;
    std::uint64_t m_Serial;
    bool m_Registered = false;
};

}  // namespace platform
