/*
 * Switches a piece between its held look and its resting look. Of fetches the component from the
 * piece's root, and Enable then sets drawing order, scale and shadows together. The shadow nodes
 * are made anew for each lift and kept in m_Shadows until the next Enable call destroys them.
 */
#include "grid/GridGPObjectLift.h"

#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace game {

RR_REGISTER_COMPONENT(GridGPObjectLift);

GridGPObjectLift* GridGPObjectLift::Of(GridGPObject& _Object) {
    platform::Node* root = _Object.node();
    // Reusing the component on the root matters because it holds the shadow list of an earlier
    // lift, which the next Enable has to clear.
    if (auto* lift = root->GetComponent<GridGPObjectLift>()) {
        return lift;
    }
    return root->AddComponent<GridGPObjectLift>();
}

void GridGPObjectLift::Enable(bool _Lift) {
    m_IsLifted = _Lift;
    if (auto* group = GetComponent<platform::SortingGroup>()) {
        group->SetSortingOrder(_Lift ? c_HeldSortingOrder : 0);
    }
    const float scale = _Lift ? c_LiftScale : 1.0f;
    node()->SetLocalScale({scale, scale, scale});
    // Runs in both directions: lifting a piece twice would otherwise leave a second set of shadows
    // on its blocks.
    ClearShadows();
    if (const GridGPObject* piece = GetComponent<GridGPObject>(); piece != nullptr && _Lift) {
        CreateShadows(*piece);
    }
}

void GridGPObjectLift::CreateShadows(const GridGPObject& _Object) {
    for (const platform::Ref<GridGPBlock>& block : _Object.GetAllBlocks()) {
        const platform::SpriteRenderer* body = block ? block->GetMainRenderer() : nullptr;
        if (body == nullptr) {
            continue;
        }
        // Under the block's body, so it follows the block; one order below it inside the piece's
        // sorting group, so every shadow lies under every block of the piece.
        platform::Node* shadow = node()->scene().CreateNode("LiftShadow", body->node());
        shadow->SetLocalPosition({c_ShadowOffset.x, c_ShadowOffset.y, 0.0f});
        auto* renderer = shadow->AddComponent<platform::SpriteRenderer>();
        renderer->SetSprite(body->sprite());
        renderer->SetSize(body->size());
        renderer->SetColor(c_ShadowColor);
        renderer->SetSortingLayerID(body->sortingLayerID());
        renderer->SetSortingOrder(body->sortingOrder() - 1);
        m_Shadows.emplace_back(shadow);
    }
}

void GridGPObjectLift::ClearShadows() {
    for (const platform::Ref<platform::Node>& shadow : m_Shadows) {
        // A shadow may be gone already, destroyed together with the block it hangs under.
        if (platform::Node* n = shadow.get()) {
            platform::Destroy(n);
        }
    }
    m_Shadows.clear();
}

}  // namespace game
