#pragma once

#include "core/GamePhase.h"
#include "core/SingletonMB.h"
#include "platform/scene/Event.h"

namespace game {

// Holds the phase of the match and tells every listener about each change. Only the match flow and the
// round setup's fight button change the phase.
class FSMManager final : public SingletonMB<FSMManager> {
public:
    // The phases move only as the match flow says: a scene with phases and no match would wait for ever.
    void Validate(platform::ContentErrors& errors) const override;

    // (old phase, new phase). A member: only the listeners of this scene's machine hear it. A listener that
    // outlives the machine keeps a Subscription, which is safe to drop after the event has gone.
    platform::Event<GamePhase, GamePhase> onGamePhaseChanged;

    GamePhase CurrentPhase() const { return m_CurrentPhase; }

    // Notifies the listeners with (current, new) and only then stores the new phase, so a listener
    // still reads the old phase. Changing to the phase already current notifies too (old = new).
    void ChangePhase(GamePhase _GamePhase);

private:
    GamePhase m_CurrentPhase = GamePhase::PREPARATION;
};

}  // namespace game
