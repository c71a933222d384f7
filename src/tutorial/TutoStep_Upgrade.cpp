/*
 * Leads the player through the upgrade menu as a chain of phases; ChangePhase clears the overlay
 * and sets it up again around the control the new phase needs. Play subscribes to the overlay's
 * two buttons and enters the first phase. A tap on a mask comes back through OnMaskButton, which
 * performs the control's action and picks the next phase. Moves that open a panel or popup go
 * through a one-frame sequence, whose handle blocks further taps meanwhile. The name phase is left
 * by the validation button instead, and End drops the subscriptions.
 */
#include "tutorial/TutoStep_Upgrade.h"

#include "platform/content/FieldVisitor.h"
#include "platform/render/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "progression/WeaponManager.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoView.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PreparationView.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponUI.h"

namespace game {

RR_REGISTER_COMPONENT(TutoStep_Upgrade);

namespace {

// Null passes through, so a caller can hand over the result of a failed lookup unchecked; a node
// with no RectTransform gives null as well.
platform::RectTransform* RectOf(const platform::Component* _Component) {
    return _Component != nullptr ? _Component->node()->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void TutoStep_Upgrade::Fields(platform::FieldVisitor& f) {
    TutoStep::Fields(f);
    f("m_HandFromPosPercent", m_HandFromPosPercent);
    f("m_PanelButtonMaskSize", m_PanelButtonMaskSize);
    f("m_PanelUpgradeLine", m_PanelUpgradeLine);
    f("m_WeaponMaskSize", m_WeaponMaskSize);
    f("m_UpgradeLine", m_UpgradeLine);
    f("m_UpgradeMaskSize", m_UpgradeMaskSize);
    f("m_CloseLine", m_CloseLine);
    f("m_CloseMaskSize", m_CloseMaskSize);
    f("m_NameLine", m_NameLine);
    f("m_NameMaskSize", m_NameMaskSize);
}

// The base call sets the playing flag, without which End would neither store the step nor raise
// its event.
void TutoStep_Upgrade::Play() {
    TutoStep::Play();
    if (TutoView* view = TutoView::Instance(world())) {
        m_MaskSubscription = view->onMaskButton.Subscribe([this] { OnMaskButton(); });
        m_ValidationSubscription = view->onValidationButton.Subscribe([this] { OnValidationButton(); });
    }
    ChangePhase(Phase::PanelUpgrade);
}

// Waits a frame so that the panel or popup just opened is laid out before ChangePhase looks up its
// control and measures it.
platform::Sequence TutoStep_Upgrade::NextFrameSequence(Phase _Phase) {
    co_await platform::NextFrame();
    ChangePhase(_Phase);
}

// The one place that changes m_Phase. Masks and hands of the phase being left are cleared first,
// because the new phase just adds its own.
void TutoStep_Upgrade::ChangePhase(Phase _Phase) {
    platform::World& w = world();
    const platform::Vec2Int screen = platform::Screen::Of(w).pixelSize();
    // The percent fields are used as plain fractions of the screen: 0.5 on a screen 1080 pixels
    // wide starts the hand at x = 540.
    const platform::Vec3 from{m_HandFromPosPercent.x * static_cast<float>(screen.x),
                              m_HandFromPosPercent.y * static_cast<float>(screen.y), 0.0f};
    TutoView* view = TutoView::Instance(w);
    if (view != nullptr) {
        view->ClearMasks();
        view->ClearHands();
    }
    m_Phase = _Phase;
    if (_Phase == Phase::End) {
        // The overlay is hidden before End raises the step's event, so a listener that shows it
        // again is not undone.
        if (view != nullptr) {
            view->Hide();
        }
        End();
        return;
    }
    if (view != nullptr) {
        view->EnableInputFilter(true);
        view->EnableMaskContainer(true);
        // The other phases advance by a tap on their mask, so the validation button is on for Name
        // alone and goes off again on any other phase.
        view->EnableValidationButton(_Phase == Phase::Name);
    }

    const PreparationView* menu = PreparationView::Instance(w);
    const WeaponPopup* popup = WeaponPopup::Instance(w);
    switch (_Phase) {
        case Phase::PanelUpgrade: {
            const PanelButtonUI* tab = menu != nullptr ? menu->GetUpgradeButton() : nullptr;
            PointAt(RectOf(tab), m_PanelButtonMaskSize, from);
            ShowLine(m_PanelUpgradeLine, TutoCharacterStance::CONGRATS);
            break;
        }
        case Phase::Weapon: {
            // The card is looked up from m_Weapon, which therefore has to be set before this phase
            // begins.
            const WeaponManager* weapons = WeaponManager::Instance(w);
            const WeaponUI* card = weapons != nullptr ? weapons->GetWeaponUI(m_Weapon) : nullptr;
            PointAtPosition(card != nullptr ? card->node() : nullptr, m_WeaponMaskSize, from);
            ShowLine(m_PanelUpgradeLine, TutoCharacterStance::ACTION);
            break;
        }
        case Phase::Upgrade: {
            const platform::Button* button = popup != nullptr ? popup->GetUpgradeButton() : nullptr;
            PointAtPosition(button != nullptr ? button->node() : nullptr, m_UpgradeMaskSize, from);
            ShowLine(m_UpgradeLine, TutoCharacterStance::ACTION);
            break;
        }
        case Phase::Close: {
            const platform::Button* button = popup != nullptr ? popup->GetCloseButton() : nullptr;
            PointAtPosition(button != nullptr ? button->node() : nullptr, m_CloseMaskSize, from);
            ShowLine(m_CloseLine, TutoCharacterStance::CONGRATS);
            break;
        }
        case Phase::PanelCombat: {
            const PanelButtonUI* tab = menu != nullptr ? menu->GetCombatButton() : nullptr;
            PointAt(RectOf(tab), m_PanelButtonMaskSize, from);
            ShowLine(m_CloseLine, TutoCharacterStance::EXPLAIN);
            break;
        }
        case Phase::Name: {
            const PanelUI_Combat* panel = menu != nullptr ? menu->GetCombatPanel() : nullptr;
            platform::RectTransform* field = RectOf(panel != nullptr ? panel->GetPseudoField() : nullptr);
            if (view != nullptr && field != nullptr) {
                // This mask has its button off, so a touch in the hole reaches the field itself,
                // and no hand is shown. The validation button leaves the phase.
                view->RegisterMask(field, m_NameMaskSize, false);
            }
            ShowLine(m_NameLine, TutoCharacterStance::EXPLAIN);
            break;
        }
        case Phase::End:
            break;
    }
}

// The mask gets the live rectangle and the hand gets the node, rather than a position measured
// once. With no view or no target nothing is added, and the calling phase still shows its line.
void TutoStep_Upgrade::PointAt(platform::RectTransform* _Target, platform::Vec2 _MaskSize,
                               platform::Vec3 _From) {
    TutoView* view = TutoView::Instance(world());
    if (view == nullptr || _Target == nullptr) {
        return;
    }
    view->RegisterMask(_Target, _MaskSize, true);
    if (TutoHandUI* hand = view->RegisterHand(_From)) {
        hand->Play(_From, _Target->node(), false, false);
    }
}

// The centre is measured once, on entry, in screen pixels: a rectangle from (100, 200) to (300,
// 260) puts the mask and the end of the hand's path at (200, 230). Neither is told of later
// movement, so the control's layout has to be settled before the call.
void TutoStep_Upgrade::PointAtPosition(const platform::Node* _Control, platform::Vec2 _MaskSize,
                                       platform::Vec3 _From) {
    TutoView* view = TutoView::Instance(world());
    const platform::RectTransform* rect =
        _Control != nullptr ? _Control->GetComponent<platform::RectTransform>() : nullptr;
    if (view == nullptr || rect == nullptr) {
        return;
    }
    const platform::Vec2 centre = rect->screenRect().center();
    const platform::Vec3 to{centre.x, centre.y, 0.0f};
    view->RegisterMask(to, _MaskSize, true);
    if (TutoHandUI* hand = view->RegisterHand(_From)) {
        hand->Play(_From, to, false, false);
    }
}

void TutoStep_Upgrade::OnMaskButton() {
    // A second tap before the panel or popup just opened has been laid out does nothing.
    if (IsSequenceRunning(m_PhaseChange)) {
        return;
    }
    platform::World& w = world();
    PreparationView* menu = PreparationView::Instance(w);
    WeaponManager* weapons = WeaponManager::Instance(w);
    switch (m_Phase) {
        case Phase::PanelUpgrade:
            if (menu != nullptr) {
                menu->OnUpgradeButton();
            }
            // Until the next frame m_Phase still reads PanelUpgrade. The stored handle is what
            // keeps a second tap in that gap from opening the tab and queueing the change again.
            m_PhaseChange = StartSequence(NextFrameSequence(Phase::Weapon));
            break;
        case Phase::Weapon:
            if (weapons != nullptr) {
                weapons->OnWeaponButton(m_Weapon);
            }
            m_PhaseChange = StartSequence(NextFrameSequence(Phase::Upgrade));
            break;
        case Phase::Upgrade:
            if (weapons != nullptr) {
                weapons->OnWeaponUpgradeButton(m_Weapon);
            }
            // No frame is waited here: the close button to point at belongs to the same popup as
            // the upgrade button just used.
            ChangePhase(Phase::Close);
            break;
        case Phase::Close:
            if (WeaponPopup* popup = WeaponPopup::Instance(w)) {
                popup->OnCloseButton();
            }
            ChangePhase(Phase::PanelCombat);
            break;
        case Phase::PanelCombat:
            if (menu != nullptr) {
                menu->OnCombatButton();
            }
            m_PhaseChange = StartSequence(NextFrameSequence(Phase::Name));
            break;
        default:
            break;
    }
}

// The event comes from the overlay, not from one phase, so a validation outside Name is ignored.
void TutoStep_Upgrade::OnValidationButton() {
    if (m_Phase != Phase::Name) {
        return;
    }
    const PreparationView* menu = PreparationView::Instance(world());
    const PanelUI_Combat* panel = menu != nullptr ? menu->GetCombatPanel() : nullptr;
    if (platform::InputField* field = panel != nullptr ? panel->GetPseudoField() : nullptr) {
        // Selected before the phase changes, so the field has been given the focus by the time the
        // step's listeners run.
        field->Select();
    }
    ChangePhase(Phase::End);
}

// The base raises the completion event while the subscriptions still stand; they are released
// after it. Emptying them stops later taps on the overlay, which other steps use too, from
// reaching this one.
void TutoStep_Upgrade::End() {
    TutoStep::End();
    m_MaskSubscription = {};
    m_ValidationSubscription = {};
}

}  // namespace game
