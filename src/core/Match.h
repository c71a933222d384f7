#pragma once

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

    virtual PlayerTruck* GetPlayerTruck() const = 0;
    virtual EnemyTruck* GetEnemyTruck() const = 0;
    virtual int GetPlayerLevel() const = 0;
    virtual int GetEnemyLevel() const = 0;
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
};
RR_ENUM_NAMES(Match::PauseReason, TUTO)

}  // namespace game
