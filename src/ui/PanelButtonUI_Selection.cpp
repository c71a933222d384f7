/*
 * Eases a tab's size and icon between two looks, driven by one value that runs from 0 (unselected)
 * to 1 (selected). Select starts a sequence that moves this value each frame, and SetSelectState
 * turns it into height, icon position, icon scale and a share of the bar's width. The share is
 * only stored there; Update turns it into a real width, so the tab also follows a bar that changes
 * size.
 */
#include "ui/PanelButtonUI_Selection.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

RR_REGISTER_COMPONENT(PanelButtonUI_Selection);

namespace {

float Lerp(float _A, float _B, float _T) {
    return _A + (_B - _A) * _T;
}

}  // namespace

void PanelButtonUI_Selection::Fields(platform::FieldVisitor& f) {
    f("m_ButtonContainerTr", m_ButtonContainerTr);
    f("m_ButtonCount", m_ButtonCount);
    f("m_ButtonImage", m_ButtonImage);
    f("m_ButtonSpacing", m_ButtonSpacing);
    f("m_IconTr", m_IconTr);
    f("m_SelectionIconScale", m_SelectionIconScale);
    f("m_SelectionIconY", m_SelectionIconY);
    f("m_SelectionWidthPercent", m_SelectionWidthPercent);
    f("m_SelectionHeight", m_SelectionHeight);
    f("m_SelectionDuration", m_SelectionDuration);
    f("m_SelectionCurve", m_SelectionCurve);
    f("m_UnselectedPixelMult", m_UnselectedPixelMult);
    f("m_SelectedPixelMult", m_SelectedPixelMult);
}

void PanelButtonUI_Selection::Awake() {
    m_ButtonTr = m_ButtonImage ? m_ButtonImage->rectTransform() : nullptr;
    // A bar needs at least two tabs: fewer would leave the others' share undefined.
    const int others = std::max(1, m_ButtonCount - 1);
    // The other tabs split evenly what the selected one leaves: with 3 tabs and 0.4 selected, each
    // gets (1 - 0.4) / 2 = 0.3. This must be set before SetSelectState, which blends from it.
    m_DefaultWidthPercent = (1.0f - m_SelectionWidthPercent) / static_cast<float>(others);
    m_CurrentWidthPercent = m_DefaultWidthPercent;
    SetSelectState(0.0f);
}

void PanelButtonUI_Selection::Select(bool _Select) {
    // Two running animations would both write the same sizes every frame, so the old one is
    // stopped first.
    StopSequence(m_Animation);
    m_Animation = StartSequence(SelectSequence(_Select));
}

platform::Sequence PanelButtonUI_Selection::SelectSequence(bool _Select) {
    float t = 0.0f;
    while (true) {
        if (t >= 1.0f) {
            co_return;
        }
        // With the default 0.2 s, a 0.05 s frame adds 0.25. A duration of zero or less jumps to
        // the end in one step.
        t += m_SelectionDuration > 0.0f ? world().time().unscaledDelta() / m_SelectionDuration : 1.0f;
        // Deselecting runs the same curve backwards. The last step can go past 0 or 1;
        // SetSelectState clamps the eased result.
        SetSelectState(_Select ? t : 1.0f - t);
        co_await platform::NextFrame();
    }
}

void PanelButtonUI_Selection::SetSelectState(float _SelectTime) {
    const float a = std::clamp(m_SelectionCurve.Evaluate(_SelectTime), 0.0f, 1.0f);
    // The image's border thickness (m_UnselectedPixelMult/m_SelectedPixelMult) is not applied: our
    // images draw their sliced borders at the sprite's own size.
    m_CurrentWidthPercent = Lerp(m_DefaultWidthPercent, m_SelectionWidthPercent, a);
    if (m_ButtonTr != nullptr) {
        // Axis 1 is the height, axis 0 in Update the width. Halfway between the default 140 and
        // 160 the height is 150.
        m_ButtonTr->SetSizeWithCurrentAnchors(1, Lerp(m_SelectionHeight.x, m_SelectionHeight.y, a));
    }
    if (platform::RectTransform* icon = m_IconTr.get()) {
        const platform::Vec2 pos = icon->anchoredPosition();
        icon->SetAnchoredPosition({pos.x, Lerp(m_SelectionIconY.x, m_SelectionIconY.y, a)});
        const float s = Lerp(m_SelectionIconScale.x, m_SelectionIconScale.y, a);
        icon->node()->SetLocalScale({s, s, s});
    }
}

void PanelButtonUI_Selection::Update() {
    if (m_ButtonTr == nullptr || !m_ButtonContainerTr) {
        return;
    }
    // A bar 1000 wide, a share of 0.3 and a spacing of 10 give a width of 290.
    const float width = m_ButtonContainerTr->rect().width * m_CurrentWidthPercent - m_ButtonSpacing;
    m_ButtonTr->SetSizeWithCurrentAnchors(0, width);
}

}  // namespace game
