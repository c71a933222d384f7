/*
 * Connects the buy and fight buttons to the ChoiceManager and gives the outside a few switches
 * over their look. Awake sets the coin icon and subscribes to the clicks, and a tap is passed
 * straight on, so the decision to buy or fight is not made here. The group holds one visibility
 * and one interactable state for both buttons, while the buy button has a further state of its
 * own. References that are not set are skipped.
 */
#include "ui/RoundSetupView.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ChoiceManager.h"
#include "shop/CurrencyManager.h"
#include "shop/UIFeedbacksView.h"

namespace game {

RR_REGISTER_COMPONENT(RoundSetupView);

void RoundSetupView::Fields(platform::FieldVisitor& f) {
    View<RoundSetupView>::Fields(f);
    f("m_ButtonGroup", m_ButtonGroup);
    f.Required("m_BuyButton", m_BuyButton, "the buy button");
    f("m_BuyCurrencyIcon", m_BuyCurrencyIcon);
    f("m_BuyNeedText", m_BuyNeedText);
    f.Required("m_FightButton", m_FightButton, "the fight button");
}

void RoundSetupView::Awake() {
    View<RoundSetupView>::Awake();
    if (m_BuyCurrencyIcon) {
        if (const CurrencyManager* currencies = CurrencyManager::Instance(world())) {
            m_BuyCurrencyIcon->SetSprite(currencies->GetCurrencyIcon(GameCurrencyType::InLevel));
        }
    }
    if (m_BuyButton) {
        m_BuyClickSubscription = m_BuyButton->onClick.Subscribe([this] { OnBuyButton(); });
        // A click refused by the button arrives on its own event, so a tap that cannot buy still
        // gets an answer.
        m_BuyRefusedSubscription = m_BuyButton->onRefusedClick.Subscribe([this] { OnRefusedBuyButton(); });
    }
    if (m_FightButton) {
        m_FightClickSubscription = m_FightButton->onClick.Subscribe([this] { OnFightButton(); });
    }
}

void RoundSetupView::EnableButtons(bool _Enable) {
    if (m_ButtonGroup) {
        m_ButtonGroup->node()->SetActive(_Enable);
    }
}

bool RoundSetupView::AreButtonsEnabled() const {
    // Without a group this is false, the same as hidden.
    return m_ButtonGroup && m_ButtonGroup->node()->activeSelf();
}

void RoundSetupView::SetButtonsInteractable(bool _Interactable) {
    if (m_ButtonGroup) {
        m_ButtonGroup->SetInteractable(_Interactable);
    }
}

void RoundSetupView::RefreshBuyButton(bool _Interactable, std::string _NeedStr) {
    if (m_BuyButton) {
        // Sets the button itself, not the group that SetButtonsInteractable works on.
        m_BuyButton->SetInteractable(_Interactable);
    }
    if (m_BuyNeedText) {
        m_BuyNeedText->SetText(std::move(_NeedStr));
    }
}

std::string RoundSetupView::GetBuyNeedText() const {
    return m_BuyNeedText ? m_BuyNeedText->text() : std::string();
}

void RoundSetupView::OnBuyButton() {
    if (ChoiceManager* choices = ChoiceManager::Instance(world())) {
        choices->OnBuyButton();
    }
}

void RoundSetupView::OnRefusedBuyButton() {
    const ChoiceManager* choices = ChoiceManager::Instance(world());
    if (choices != nullptr) {
        // The reason is asked for at the moment of the tap, not kept from the last refresh.
        UIFeedbacksView::PlayRefusal(world(), choices->GetBuyRefusal(), m_BuyButton.get());
    }
}

void RoundSetupView::OnFightButton() {
    if (ChoiceManager* choices = ChoiceManager::Instance(world())) {
        choices->OnFightButton();
    }
}

}  // namespace game
