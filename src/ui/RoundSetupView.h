#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"
#include "platform/ui/Button.h"
#include "ui/View.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace game {

// The two buttons of the round setup under the player's thumb: buy a piece (with the coin icon and the
// price) and fight now. The shop shows it, hides it and keeps the buy button current; the hand hides
// the buttons while a piece is held.
class RoundSetupView : public View<RoundSetupView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Switches both buttons on or off; their interactable state is kept.
    void EnableButtons(bool _Enable);
    void SetButtonsInteractable(bool _Interactable);
    void RefreshBuyButton(bool _Interactable, std::string _NeedStr);
    void OnBuyButton();
    // A tap on the buy button while it cannot buy: the reason floats up and the button shakes.
    void OnRefusedBuyButton();
    void OnFightButton();

    platform::Button* GetBuyButton() const { return m_BuyButton.get(); }
    platform::Button* GetFightButton() const { return m_FightButton.get(); }
    bool AreButtonsEnabled() const;
    std::string GetBuyNeedText() const;

protected:
    void Awake() override;

private:
    platform::Ref<platform::CanvasGroup> m_ButtonGroup;
    platform::Ref<platform::Button> m_BuyButton;
    platform::Ref<platform::Image> m_BuyCurrencyIcon;
    platform::Ref<platform::Text> m_BuyNeedText;
    platform::Ref<platform::Button> m_FightButton;

    platform::Subscription m_BuyClickSubscription;
    platform::Subscription m_BuyRefusedSubscription;
    platform::Subscription m_FightClickSubscription;
};

}  // namespace game
