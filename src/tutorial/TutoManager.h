#pragma once

#include "core/GamePhase.h"
#include "core/SingletonMB.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

class TutoStep;
class TutoStep_Upgrade;
class TutoStep_UseBlocks;

// Decides when a tutorial step plays, one at a time, and records completion. The in-match step plays
// at a first-time player's first round setup; the upgrade step at a later scene start in the menu, once
// a weapon can be upgraded and the announcements of that start are closed. Until the in-match step is
// done the game starts straight into a match against a trainer.
class TutoManager final : public SingletonMB<TutoManager> {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // The in-match step has been completed once.
    bool IsInGameTutoDone() const;
    // Every step has been completed ("TutoDone").
    bool IsTutoDone() const { return m_IsTutoDone; }
    // A step is on screen now.
    bool IsPlayingTuto() const { return m_IsPlayingTuto; }

    TutoStep_UseBlocks* GetUseBlocks() const;
    TutoStep_Upgrade* GetUpgrade() const;

protected:
    void Awake() override;
    void OnDestroySpecific() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnInitDone();
    void CheckUpgradeStep();
    void TriggerStep(TutoStep* _Step);
    void OnTutoStepDone(TutoStep* _Step);
    // A step leads the player through its popups itself: the back key closes none meanwhile.
    void HoldBackKeys(bool _Held) const;

    // Editor-set.
    platform::Ref<TutoStep_UseBlocks> m_UseBlocks;
    platform::Ref<TutoStep_Upgrade> m_Upgrade;

    bool m_IsTutoDone = false;
    bool m_IsPlayingTuto = false;

    platform::Subscription m_PhaseSubscription;
    platform::Subscription m_InitDoneSubscription;
    platform::Subscription m_PopupSubscription;
    platform::Subscription m_StepDoneSubscription;
};

}  // namespace game
