#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
    void Fields(FieldVisitor& f);
};

// The base of the layouts that place their node's active children (lists of cards and rows). The layout
// pass calls Arrange before it lays the children out, every frame, so children added or hidden at run
// time fall into place.
class LayoutGroup : public Component {
public:
    void Fields(FieldVisitor& f) override;

    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding) { m_Padding = padding; }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a) { m_ChildAlignment = a; }

    virtual void Arrange() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

    // The children placed by the group: active, with a rectangle.
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's rectangle size less the padding.
    Vec2 InnerSize() const;
    // Puts `child`'s rectangle of `size` with its top-left corner `offset` right of and below the group
    // rectangle's top-left corner.
    static void Place(RectTransform& child, Vec2 offset, Vec2 size);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

}  // namespace platform
