#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GamePhase.h"
#include "platform/math/Vec2.h"

namespace platform {
class Button;
class World;
}  // namespace platform

namespace game {
class GridGPObject;
class GridGPSlot;
}  // namespace game

namespace app {

// A player made of rules, for watching the game play itself and for the balancing simulator. It looks
// at the scene to decide (which pieces and cells exist, which chains are powered, which buttons are up)
// and acts only as a finger does: presses, moves and releases at screen positions, fed to the World's
// Input before each frame. It never calls a game method to act.
//
// In the round setup it merges equal pieces, drops board pieces where they extend a powered chain,
// buys while it can, sells when the board is full and nothing fits, and then presses fight. On any
// other screen it presses the buttons that are up (play, open, collect, close), one at a time.
//
// While a tutorial step plays it does only what the tutorial's overlay shows: the validation button
// when it is up, else the highlighted control that takes the tap, else the drag a moving hand shows,
// else nothing (the overlay is between phases).
class AutoplayBot {
public:
    // One finished match, as the bot saw it end.
    struct MatchEnd {
        bool won = false;
        int rounds = 0;
    };

    explicit AutoplayBot(platform::World& world);

    // Call once before every frame: injects this frame's pointer events. Returns a match that ended
    // during the previous frame, once.
    std::optional<MatchEnd> Tick();

    // Frames in a row in which the bot found nothing to press while the game waited for it (the fight
    // and the screens that run by themselves do not count); in the tutorial, frames in a row in which
    // the overlay showed the same thing, whatever the bot did.
    int idleFrames() const { return m_IdleFrames; }
    // Frames in a row in which nothing the screen shows changed (the phase, the buttons up, the tutorial's
    // overlay, the pieces in the round setup, the trucks' lives), whatever the bot pressed: a screen whose
    // buttons do nothing when pressed is no progress. The screens that play by themselves count a quarter
    // as fast, so a quiet stretch of a fight is not taken for a stuck game.
    int stillFrames() const { return m_StillFrames; }
    // The phase and the buttons up, for the line of a bot that is stuck.
    std::string DescribeScreen() const;
    // Whether the match has ended and the bot waits for the next one to begin.
    bool IsBetweenMatches() const { return m_BetweenMatches; }
    // A match that has ended but that Tick has not returned yet (a run stopped on its end screens).
    std::optional<MatchEnd> UnreportedEnd() const;

private:
    // A gesture spread over frames: a press, moves towards a target that may follow the scene, and a
    // release once `ready` says so (or after a last frame).
    struct Gesture {
        platform::Vec2 from;
        std::function<std::optional<platform::Vec2>()> to;
        std::function<bool()> ready;
        std::function<void()> done;
        int frame = 0;
        int moveFrames = 0;
        int maxFrames = 0;
    };

    std::optional<game::GamePhase> Phase() const;
    void Decide(game::GamePhase phase);
    // Whether a tutorial step plays or its overlay is up: the bot then plays no game of its own.
    bool IsTutorialOn() const;
    // Every few frames: whether the screen shows anything new, for the still count.
    void LookAtScreen(std::optional<game::GamePhase> phase, bool waitsForUs);
    // One gesture the tutorial's overlay asks for, if it asks for one now.
    bool FollowTutorial();
    // The step that plays and what its overlay shows (without the hands' and masks' moving positions):
    // it changes when the tutorial moves on.
    std::string DescribeTutorial() const;
    bool PlaySetup();
    bool TryMerge();
    bool TryPlace();
    bool TrySell();
    bool TryButtons(bool setupButtons);
    void Tap(platform::Vec2 at);
    void Drag(platform::Vec2 from, std::function<std::optional<platform::Vec2>()> to,
              std::function<bool()> ready, std::function<void()> done);
    void StepGesture();

    std::optional<platform::Vec2> ScreenOf(const game::GridGPObject& piece) const;
    std::optional<platform::Vec2> ToScreen(float x, float y, float z) const;
    std::optional<platform::Vec2> ButtonCenter(const platform::Button& button) const;
    int CellScore(const game::GridGPSlot& cell, const game::GridGPObject& piece) const;

    platform::World& m_World;
    std::optional<Gesture> m_Gesture;
    int m_Cooldown = 0;
    int m_IdleFrames = 0;
    int m_StillFrames = 0;
    int m_SinceLook = 0;
    // What the screen showed at the last look.
    std::string m_Shown;
    // What the tutorial showed last frame, while it is on.
    std::optional<std::string> m_Tutorial;
    std::optional<game::GamePhase> m_LastPhase;
    const void* m_MatchScene = nullptr;
    bool m_BetweenMatches = false;
    int m_LastRoundIndex = 0;
    // (piece, cell) drops that did not take this round, not tried again.
    std::set<std::pair<const void*, const void*>> m_FailedDrops;
    int m_SellsThisRound = 0;
    std::function<void()> m_PendingDone;
    MatchEnd m_Ended;
};

}  // namespace app
