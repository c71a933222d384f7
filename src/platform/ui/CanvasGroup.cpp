/*
 * Folds the settings of the canvas groups on a node and its ancestors into one Effect. EffectAt
 * keeps no cache and climbs the parents on each call, so a changed group counts from the next call
 * on.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace platform {

RR_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Fields(FieldVisitor& f) {
    f("m_Alpha", m_Alpha);
    f("m_Interactable", m_Interactable);
    f("m_BlocksRaycasts", m_BlocksRaycasts);
    f("m_IgnoreParentGroups", m_IgnoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectAt(const Node* node) {
    Effect effect;
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        bool stop = false;
        for (const auto& component : n->components()) {
            // The scene's class answer (a pointer compare once known): selectables ask every frame, up
            // their whole branch.
            if (!IsA<CanvasGroup>(component.get())) {
                continue;
            }
            const auto* group = static_cast<const CanvasGroup*>(component.get());
            if (!group->enabled()) {
                continue;
            }
            effect.alpha *= group->m_Alpha;
            effect.interactable = effect.interactable && group->m_Interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_BlocksRaycasts;
            // Remembered rather than acted on at once, so other groups on the same node still
            // count. Two nested groups of alpha 0.5 give 0.25, or 0.5 when the lower one ignores
            // its parents.
            stop = stop || group->m_IgnoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return effect;
}

}  // namespace platform
