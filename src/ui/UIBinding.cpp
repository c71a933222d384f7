/*
 * Listens for phase changes and switches the matching screens. Awake subscribes to the phase
 * manager, OnGamePhaseChanged treats the phase being left and then the one being entered, and
 * OnDestroySpecific drops the subscription. Screens are found by type through their singletons, so
 * no reference to them is kept here.
 */
#include "ui/UIBinding.h"

#include "core/FSMManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/RectTransform.h"
#include "shop/CurrencyView.h"
#include "shop/UIFeedbacksView.h"
#include "ui/PlayerHeaderView.h"
#include "ui/PreparationView.h"

namespace game {

RR_REGISTER_COMPONENT(UIBinding);

namespace {

// A scene without the screen leaves it out rather than failing.
template <class V>
void ShowScreen(platform::World& _World) {
    if (V* view = V::Instance(_World)) {
        view->Show();
    }
}

template <class V>
void HideScreen(platform::World& _World) {
    if (V* view = V::Instance(_World)) {
        view->Hide();
    }
}

}  // namespace

void UIBinding::Fields(platform::FieldVisitor& f) {
    f("m_MainUITransform", m_MainUITransform);
}

void UIBinding::Awake() {
    if (FSMManager* fsm = FSMManager::Instance(world())) {
        m_PhaseSubscription = fsm->onGamePhaseChanged.Subscribe(
            [this](GamePhase _OldPhase, GamePhase _NewPhase) { OnGamePhaseChanged(_OldPhase, _NewPhase); });
    }
}

void UIBinding::OnDestroySpecific() {
    // The callback captures this, so it must not stay subscribed once the binding is gone.
    m_PhaseSubscription.Reset();
}

void UIBinding::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    // Leaving comes before entering, so a change from PREPARATION to itself ends with the screens
    // shown. The currency and feedback screens are not hidden by any change handled here.
    if (_OldPhase == GamePhase::PREPARATION) {
        HideScreen<PlayerHeaderView>(world());
        HideScreen<PreparationView>(world());
    }
    if (_NewPhase == GamePhase::PREPARATION) {
        ShowScreen<PlayerHeaderView>(world());
        ShowScreen<PreparationView>(world());
        ShowScreen<CurrencyView>(world());
        ShowScreen<UIFeedbacksView>(world());
    } else if (_NewPhase == GamePhase::ROUND_SETUP) {
        ShowScreen<CurrencyView>(world());
        ShowScreen<UIFeedbacksView>(world());
    }
}

}  // namespace game
