#pragma once

#include <string>

#include "core/SingletonMB.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Event.h"

namespace game {

class EnemyTruck;
class PlayerTruck;

// The match as the subsystems see it: the game events they subscribe to, the two trucks and their
// levels, whether a fight plays, the pause, and the buttons that move the match on. `GameManager`
// (src/match/) runs the match and is the scene's one Match; the subsystems below it reach it through
// their World (`Match::Instance(world())`) and never name the match flow itself.
//
// Every subscriber subscribes when it is created and unsubscribes when it is destroyed, the latter only
// while the match still exists. Subscribers are called in the order they subscribed.
class Match : public SingletonMB<Match> {
public:
    enum class PauseReason : int { TUTO = 0 };

    // Event types, with the arguments they carry.
    using OnGameStateChanged = platform::Event<>;
    // (_RoundIndex)
    using OnRoundStateChanged = platform::Event<int>;
    // (_RoundIndex, _IsLastRound: the dying side had one life left, _HasPlayerWon: the enemy truck died)
    using OnRoundFightCollapse = platform::Event<int, bool, bool>;
    // (_HasPlayerWon)
    using OnGameFinished = platform::Event<bool>;
    // (_IsPlayer: the side that lost a life)
    using OnLifeLost = platform::Event<bool>;

    OnGameStateChanged onInitStarted;
    OnGameStateChanged onInitDone;
    OnGameStateChanged onGameLoaded;
    OnGameStateChanged onGameStarted;
    OnRoundStateChanged onRoundSetupStarted;
    OnRoundStateChanged onRoundSetupEnded;
    OnRoundStateChanged onRoundFightStarted;
    OnRoundStateChanged onRoundFightEnded;
    OnRoundFightCollapse onRoundFightCollapse;
    OnGameFinished onGameFinished;
    // Raised once a match, after `onGameLoaded`'s listeners have built the decks: both sides' names,
    // levels and lives are known.
    OnGameStateChanged onLivesCounted;
    // Raised once a match when it goes through the matchmaking screen, right after `onLivesCounted`;
    // the screen tells the match when it is done through `OnLoadingEnded`.
    OnGameStateChanged onLoadingStarted;
    // Raised every frame the round clock shows a new time (`GetRemTime`), in setup and in fight; not on
    // the frame a setup runs out nor once extra time has run out.
    OnGameStateChanged onRoundClockTicked;
    // (_RoundIndex) The fight enters its extra time: reloads are twice as fast until its end.
    OnRoundStateChanged onExtraTimeStarted;
    // (_RoundIndex) Extra time has run out: the weaker truck is about to die.
    OnRoundStateChanged onRoundTimeOut;
    // A side lost a life: raised when its truck has collapsed, before the round ends.
    OnLifeLost onLifeLost;

    virtual PlayerTruck* GetPlayerTruck() const = 0;
    virtual EnemyTruck* GetEnemyTruck() const = 0;
    virtual int GetPlayerLevel() const = 0;
    virtual int GetEnemyLevel() const = 0;
    virtual const std::string& GetPlayerPseudo() const = 0;
    virtual const std::string& GetEnemyPseudo() const = 0;
    // Lives left to each side; both start with as many as the player's deck has weapons.
    virtual int GetPlayerLifeCount() const = 0;
    virtual int GetEnemyLifeCount() const = 0;
    // Seconds left on the round clock: the setup's, then the fight's including its extra time.
    virtual float GetRemTime() const = 0;
    // True from the moment the fight's extra time starts until the next fight.
    virtual bool IsExtraTime() const = 0;
    // True from the start of a fight until a truck dies: trucks take damage and die only meanwhile.
    virtual bool IsFightPlaying() const = 0;
    // True while the player has not finished the in-match tutorial: the match is the scripted first
    // one (the board offers the first kind of piece only, the opponent is the trainer).
    virtual bool IsTutoMatch() const = 0;
    // Full life of a truck in a round: it doubles every round and grows with the side's level.
    virtual float GetTruckLife(bool _IsPlayer, int _RoundIndex) const = 0;

    // Pause reasons form a set: the game stays paused while any reason is active.
    virtual void PauseGame(PauseReason _Reason) = 0;
    virtual void ResumeGame(PauseReason _Reason) = 0;

    // The preparation menu's play button.
    virtual void OnPlayButton() = 0;
    // The chest's open button: the current league's shards for the result, handed out and shown.
    virtual void OnOpenChestButton() = 0;
    // The chest's collect button: a fresh game scene.
    virtual void OnChestCollectButton() = 0;
    // The matchmaking screen is done (it has hidden itself): the match starts.
    virtual void OnLoadingEnded() = 0;
};
RR_ENUM_NAMES(Match::PauseReason, TUTO)

}  // namespace game
