#pragma once

#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "tutorial/TutoCharacterStance.h"
#include "ui/PopIn.h"
#include "ui/View.h"

namespace platform {
class Button;
class ContentErrors;
class FieldVisitor;
class Image;
class Node;
class Prefab;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform

namespace game {

class TutoHandUI;
class TutoMask;

// The overlay the tutorial steps talk through: a speech line beside the guide character, masks that
// darken the screen except the holes the player may touch, pointing hands, a filter that swallows
// touches and a validation button. It decides nothing: it draws what a step asks and reports the two
// taps back. Positions are screen pixels of the play column.
class TutoView final : public View<TutoView> {
public:
    // A highlighted control was tapped (a mask whose button is on).
    platform::Event<> onMaskButton;
    // The validation button was tapped.
    platform::Event<> onValidationButton;

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Text, portrait, and the speech box's vertical anchored position and height (canvas units).
    void SetTutoText(std::string _TutoText, float _Y, float _YSize, TutoCharacterStance _Stance);
    void EnableMaskContainer(bool _Enable);
    void EnableValidationButton(bool _Enable);
    void EnableInputFilter(bool _Enable);

    // A mask at a fixed screen point, `_Size` in canvas units.
    TutoMask* RegisterMask(platform::Vec3 _UIPos, platform::Vec2 _Size, bool _EnableButton);
    // A mask that follows the centre of an interface rectangle.
    TutoMask* RegisterMask(platform::RectTransform* _Target, platform::Vec2 _Size, bool _EnableButton);
    void ClearMasks();

    // A hand placed at a screen point; the caller starts it with one of its Play forms.
    TutoHandUI* RegisterHand(platform::Vec3 _Pos);
    void ClearHands();

    void OnMaskButton();
    void OnValidationButton();

    // What is on the overlay now, for tests and the autoplay bot.
    const std::vector<platform::Ref<TutoMask>>& GetMasks() const { return m_Masks; }
    const std::vector<platform::Ref<TutoHandUI>>& GetHands() const { return m_TutoHands; }
    bool IsInputFilterEnabled() const;
    bool IsMaskContainerEnabled() const;
    bool IsValidationButtonEnabled() const;
    platform::Button* GetValidationButton() const;
    const std::string& GetTutoText() const;

protected:
    void Awake() override;

private:
    // A clone of the mask template under the mask container, sized, first among its siblings, listed.
    TutoMask* CreateMask(platform::Vec2 _Size, bool _EnableButton);
    // A new line pops the speech box in while the overlay is on screen (its fade shows it otherwise).
    void PopSpeechBox(bool _NewLine);

    platform::Ref<platform::Node> m_InputFilter;
    platform::Ref<platform::RectTransform> m_TutoTextContainer;
    platform::Ref<platform::Text> m_TutoText;
    platform::Ref<platform::RectTransform> m_MaskContainer;
    const platform::Prefab* m_MaskPrefab = nullptr;
    platform::Ref<platform::Node> m_ValidationButton;
    const platform::Prefab* m_TutoHandPrefab = nullptr;
    platform::Ref<platform::Image> m_CharacterImage;
    std::vector<const platform::Sprite*> m_CharacterSprites;
    float m_PopInDuration = 0.25f;
    platform::Curve m_PopInCurve = PopIn::Overshoot();

    std::vector<platform::Ref<TutoHandUI>> m_TutoHands;
    std::vector<platform::Ref<TutoMask>> m_Masks;

    platform::Subscription m_ValidationSubscription;
};

}  // namespace game
