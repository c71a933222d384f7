/*
 * Ties the shared truck behaviour to the player's side: the HUD's player life bar, the grid on the
 * bed and the lose effect. Awake subscribes to the input manager and the match, and the overrides
 * supply the side-specific steps that the base class calls during a round. Where the world has no
 * such manager or view, the step is skipped.
 */
#include "combat/PlayerTruck.h"

#include "combat/PathSender.h"
#include "core/Match.h"
#include "grid/GridGP.h"
#include "grid/InputManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "ui/TruckView.h"

namespace game {

RR_REGISTER_COMPONENT(PlayerTruck);

void PlayerTruck::Fields(platform::FieldVisitor& f) {
    Truck::Fields(f);
    f("m_Grid", m_Grid);
    f("m_TreadmillSender", m_TreadmillSender);
}

void PlayerTruck::Validate(platform::ContentErrors& errors) const {
    Truck::Validate(errors);
    // Only the grid is required here; an empty treadmill sender raises no error.
    if (!m_Grid) {
        errors.Add(platform::ShortText(node()->name()) + ":PlayerTruck.m_Grid",
                   "must name the grid on the truck's bed");
    }
}

GridGP* PlayerTruck::GetGrid() const {
    return m_Grid.get();
}

PathSender* PlayerTruck::GetTreadmillSender() const {
    return m_TreadmillSender.get();
}

void PlayerTruck::Awake() {
    Truck::Awake();
    // Subscribed after the grid manager (which subscribes when the scene is built), so the slots count
    // the bullets of pieces it has just powered.
    if (InputManager* input = InputManager::Instance(world())) {
        m_SetupChangedSubscription = input->onSetupChanged.Subscribe([this] { RefreshPower(); });
    }
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] {
            // The grid is looked up when the game starts, not when subscribing, so an empty
            // reference is simply skipped.
            if (GridGP* grid = m_Grid.get()) {
                grid->Generate();
            }
        });
    }
}

void PlayerTruck::OnRoundFightCollapse(int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) {
    // The base call ends any burn and stun before the lose effect appears.
    Truck::OnRoundFightCollapse(_RoundIndex, _IsLastRound, _HasPlayerWon);
    if (!_HasPlayerWon) {
        SpawnEndFX(_IsLastRound);
    }
}

void PlayerTruck::EnableLifeBar(bool _Enable) {
    if (TruckView* view = TruckView::Instance(world())) {
        view->EnablePlayerLifeBar(_Enable);
    }
}

void PlayerTruck::InitLife(int _RoundIndex) {
    // True selects the player's side when the match is asked for the round's full life.
    InitLifeFor(true, _RoundIndex);
}

void PlayerTruck::RefreshLife() {
    if (TruckView* view = TruckView::Instance(world())) {
        // Takes the shown life because the raw value can be below 0 after a killing hit.
        view->RefreshPlayerLife(GetShownLife(), GetTotalLife());
    }
}

}  // namespace game
