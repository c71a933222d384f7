#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Node;

// Settings for a whole interface subtree: opacity, whether its widgets respond, and whether its graphics
// catch the pointer at all. Groups nest: alphas multiply, and any group that is not interactable or does
// not block raycasts makes everything below it so, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    void Fields(FieldVisitor& f) override;

    float alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

    // What the groups at and above `node` add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const Node* node);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace platform
