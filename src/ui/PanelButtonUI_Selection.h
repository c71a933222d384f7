#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class FieldVisitor;
class Image;
class RectTransform;
}  // namespace platform

namespace game {

// Grows the selected tab of the menu's bar: its share of the bar's width, its height and its icon's
// height and scale ease between the unselected and selected looks on unscaled time. Every frame the
// tab's width follows the bar's width times its current share.
class PanelButtonUI_Selection : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Stops the running animation and starts easing towards the selected (true) or unselected look.
    void Select(bool _Select);

    float GetCurrentWidthPercent() const { return m_CurrentWidthPercent; }
    float GetDefaultWidthPercent() const { return m_DefaultWidthPercent; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSelectState(float _SelectTime);
    platform::Sequence SelectSequence(bool _Select);

    platform::Ref<platform::RectTransform> m_ButtonContainerTr;
    int m_ButtonCount = 3;
    platform::Ref<platform::Image> m_ButtonImage;
    float m_ButtonSpacing = 0.0f;
    platform::Ref<platform::RectTransform> m_IconTr;
    platform::Vec2 m_SelectionIconScale{1.0f, 1.0f};
    platform::Vec2 m_SelectionIconY{0.0f, 0.0f};
    float m_SelectionWidthPercent = 0.4f;
    platform::Vec2 m_SelectionHeight{140.0f, 160.0f};
    float m_SelectionDuration = 0.2f;
    platform::Curve m_SelectionCurve = platform::Curve::Linear();
    float m_UnselectedPixelMult = 1.0f;
    float m_SelectedPixelMult = 1.0f;

    platform::RectTransform* m_ButtonTr = nullptr;
    float m_CurrentWidthPercent = 0.0f;
    float m_DefaultWidthPercent = 0.0f;
    platform::SequenceHandle m_Animation;
};

}  // namespace game
