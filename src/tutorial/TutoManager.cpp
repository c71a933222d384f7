/*
 * Starts the tutorial steps from game events and lets only one play at a time. A round setup
 * triggers the in-match step; the match's init event leads, at once or after the last popup
 * closes, to the check for the upgrade step. Both paths meet in TriggerStep, which holds the back
 * keys and waits for the step's done event, and OnTutoStepDone undoes this. Finishing the upgrade
 * step is what marks the whole tutorial as done in the save.
 */
#include "tutorial/TutoManager.h"

#include "core/FSMManager.h"
#include "core/Match.h"
#include "core/SaveManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "progression/PopupManager.h"
#include "progression/WeaponManager.h"
#include "tutorial/TutoStep_Upgrade.h"
#include "tutorial/TutoStep_UseBlocks.h"
#include "ui/PopupBackKey.h"

namespace game {

RR_REGISTER_COMPONENT(TutoManager);

void TutoManager::Fields(platform::FieldVisitor& f) {
    f("m_UseBlocks", m_UseBlocks);
    f("m_Upgrade", m_Upgrade);
}

void TutoManager::Validate(platform::ContentErrors& errors) const {
    if (!m_UseBlocks) {
        errors.Add("m_UseBlocks", "must name the in-match step (a TutoStep_UseBlocks)");
    }
    if (!m_Upgrade) {
        errors.Add("m_Upgrade", "must name the menu step (a TutoStep_Upgrade)");
    }
}

void TutoManager::Awake() {
    const SaveManager* save = SaveManager::Instance(world());
    m_IsTutoDone = save != nullptr && save->IsTutoDone();
    FSMManager* fsm = FSMManager::Instance(world());
    // A finished tutorial needs no phase events. Without a save manager the tutorial counts as not
    // done.
    if (!m_IsTutoDone && fsm != nullptr) {
        m_PhaseSubscription = fsm->onGamePhaseChanged.Subscribe(
            [this](GamePhase _OldPhase, GamePhase _NewPhase) { OnGamePhaseChanged(_OldPhase, _NewPhase); });
    }
    if (Match* match = Match::Instance(world())) {
        m_InitDoneSubscription = match->onInitDone.Subscribe([this] { OnInitDone(); });
    }
}

TutoStep_UseBlocks* TutoManager::GetUseBlocks() const {
    return m_UseBlocks.get();
}

TutoStep_Upgrade* TutoManager::GetUpgrade() const {
    return m_Upgrade.get();
}

// The handlers capture this object, so their subscriptions are dropped with it.
void TutoManager::OnDestroySpecific() {
    m_PhaseSubscription = {};
    m_InitDoneSubscription = {};
    m_PopupSubscription = {};
    m_StepDoneSubscription = {};
}

bool TutoManager::IsInGameTutoDone() const {
    const TutoStep_UseBlocks* step = m_UseBlocks.get();
    return step != nullptr && step->IsDone();
}

void TutoManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    TutoStep_UseBlocks* step = m_UseBlocks.get();
    // Tested at each round setup, so a step left undone gets another chance at the next one.
    if (_NewPhase == GamePhase::ROUND_SETUP && step != nullptr && !step->IsDone()) {
        TriggerStep(step);
    }
}

void TutoManager::OnInitDone() {
    PopupManager* popups = PopupManager::Instance(world());
    if (popups == nullptr || !popups->IsDisplayingPopup()) {
        CheckUpgradeStep();
        return;
    }
    m_PopupSubscription =
        popups->onPopupDisplay.Subscribe([this](PopupType /*_Type*/, bool _Displayed, bool _IsLast) {
            // Waits for the closing of the last popup; one that closes with another still to come
            // does not count. The subscription is dropped then, so later popups in the menu do not
            // start the step.
            if (!_Displayed && _IsLast) {
                m_PopupSubscription = {};
                CheckUpgradeStep();
            }
        });
}

void TutoManager::CheckUpgradeStep() {
    TutoStep_Upgrade* step = m_Upgrade.get();
    if (step == nullptr || step->IsDone()) {
        return;
    }
    const WeaponManager* weapons = WeaponManager::Instance(world());
    WeaponData* weapon = weapons != nullptr ? weapons->GetFirstUpgradableWeapon() : nullptr;
    if (weapon == nullptr) {
        return;
    }
    // Tested here as well as in TriggerStep, so that a step already playing does not have its
    // weapon changed.
    if (m_IsPlayingTuto) {
        return;
    }
    step->SetWeapon(weapon);
    TriggerStep(step);
}

void TutoManager::HoldBackKeys(bool _Held) const {
    for (PopupBackKey* key : node()->scene().FindObjectsOfType<PopupBackKey>(true)) {
        key->SetHeld(_Held);
    }
}

// The step must not be null, which both callers check. A call while another step plays is ignored,
// not queued.
void TutoManager::TriggerStep(TutoStep* _Step) {
    if (m_IsPlayingTuto) {
        return;
    }
    m_IsPlayingTuto = true;
    HoldBackKeys(true);
    platform::Log::Info("Tutorial step \"" + _Step->GetSaveKey() + "\" started");
    _Step->Play();
    m_StepDoneSubscription =
        _Step->onTutoStepDone.Subscribe([this](TutoStep* _Done) { OnTutoStepDone(_Done); });
}

void TutoManager::OnTutoStepDone(TutoStep* _Step) {
    // The state is released before the test below, since it applies to either step: the next one
    // can start and the back keys work again.
    m_StepDoneSubscription = {};
    m_IsPlayingTuto = false;
    HoldBackKeys(false);
    platform::Log::Info("Tutorial step \"" + _Step->GetSaveKey() + "\" done");
    // The in-match step ends here; it does not complete the tutorial, as the upgrade step still
    // has to follow.
    if (_Step != m_Upgrade.get()) {
        return;
    }
    m_IsTutoDone = true;
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->SetTutoDone();
        // Saved at once, after the flag is set, so the completion is part of what is written.
        save->ForceSave();
    }
    // With the tutorial done, round setups no longer need watching.
    m_PhaseSubscription = {};
}

}  // namespace game
