#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace test {

// A canvas at the root of the scene (540 x 960 screen: scale 0.5 from the 1080 x 1920 reference).
inline platform::Node* MakeCanvas(platform::Scene& scene, int sortingOrder = 0) {
    platform::Node* n = scene.CreateNode("Canvas");
    n->AddComponent<platform::RectTransform>();
    n->AddComponent<platform::Canvas>()->SetSortingOrder(sortingOrder);
    return n;
}

// An interface node of `size` canvas units, its centre `position` from the middle of its parent.
inline platform::Node* MakeRect(platform::Scene& scene, platform::Node* parent, platform::Vec2 position,
                                platform::Vec2 size, const char* name = "Rect") {
    platform::Node* n = scene.CreateNode(name, parent);
    auto* rt = n->AddComponent<platform::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return n;
}

}  // namespace test
