/*
 * Checks that the scene has a match to drive the phases, and carries out phase changes, raising
 * the event only when someone subscribes.
 */
#include "core/FSMManager.h"

#include "core/Match.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(FSMManager);

void FSMManager::Validate(platform::ContentErrors& errors) const {
    Match::NeedInScene(world(), "the match flow", errors);
}

void FSMManager::ChangePhase(GamePhase _GamePhase) {
    if (onGamePhaseChanged.HasSubscribers()) {
        onGamePhaseChanged.Raise(m_CurrentPhase, _GamePhase);
    }
    m_CurrentPhase = _GamePhase;
}

}  // namespace game
