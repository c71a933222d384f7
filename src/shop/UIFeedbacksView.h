#pragma once

#include <string>

#include "effects/SoundEvent.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "ui/View.h"

namespace platform {
class Prefab;
class RectTransform;
class Sprite;
class World;
}  // namespace platform

namespace game {

class CurrencyLine;

// Feedback drawn over the interface: rewards flying as an icon with a count to where the balance is
// shown, and short floating texts. Everything here runs on real time, so it plays during a pause.
class UIFeedbacksView : public View<UIFeedbacksView> {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // A reward of `_Count` flying from `_FromPos` (a world position when `_WorldPos`, else a screen
    // position) to `_ToUIPercent` of the feedback layer.
    void PlayCurrencyAnim(const platform::Sprite* _Icon, int _Count, bool _WorldPos, platform::Vec3 _FromPos,
                          platform::Vec2 _ToUIPercent);
    // A short text floating away from a screen position.
    void PlayTextFeedback(const std::string& _Text, platform::Vec3 _FromUIPos);
    // The answer to a tap that cannot act: why, floating up from the control's top edge (kept on the
    // screen), and a shake of the control (ShakeUI). Nothing else changes.
    void PlayRefusal(const std::string& _Text, platform::RectTransform& _Control);
    // The same through the World's feedback screen, for a control (its node's rectangle); nothing for an
    // empty text, a missing control or no feedback screen.
    static void PlayRefusal(platform::World& _World, const std::string& _Text,
                            const platform::Component* _Control);
    // World position of the centre of an interface rectangle (where a feedback about it starts).
    static platform::Vec3 GetCentre(const platform::RectTransform& _Rect);

    platform::RectTransform* GetContainer() const { return m_ContainerTr.get(); }

private:
    // A clone of the template under the container, or null (and nothing left behind) when the template
    // lacks a T.
    template <class T>
    T* CloneInContainer(const platform::Prefab* _Prefab) const;
    // A floating text from `_From`; `_KeepInside` moves it sideways so its box stays on the screen.
    void FloatText(const std::string& _Text, platform::Vec3 _From, bool _KeepInside);
    // Flies the line, then plays `_Land` as it arrives.
    platform::Sequence FlySequence(platform::Ref<CurrencyLine> _Line, platform::Vec3 _From,
                                   platform::Vec3 _To, SoundEvent _Land);

    platform::Ref<platform::RectTransform> m_ContainerTr;
    const platform::Prefab* m_CurrencyLinePrefab = nullptr;
    const platform::Prefab* m_TextFeedbackPrefab = nullptr;
    float m_CurrencyDuration = 0.8f;
    platform::Curve m_CurrencyCurve;
    float m_CurrencyScaleFactor = 1.0f;
    platform::Curve m_CurrencyScaleCurve;
};

}  // namespace game
