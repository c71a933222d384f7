#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GamePhase.h"
#include "core/PseudoPool.h"
#include "core/SingletonMB.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
class Node;
class Prefab;
}  // namespace platform

namespace game {

class EnemyTruck;
class Enviro;
class EnviroData;
class PlayerTruck;
class Truck;

// Runs one match, from the moment the game scene is loaded to the hand-over to the end-of-match
// rewards: builds the environment and both trucks, picks the opponent's name and level, counts the
// lives, moves the phase machine through the rounds, runs the round clock with its extra time, decides a
// fight that runs out of time, reacts to a truck's death and pauses the game on request. Every game
// event is raised here. One match is one lifetime of the game scene.
class GameManager final : public SingletonMB<GameManager> {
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

    static constexpr int c_TargetFrameRate = 60;

    void Fields(platform::FieldVisitor& f) override;
    // At least one environment exists.
    void Validate(platform::ContentErrors& errors) const override;

    // The preparation menu's play button.
    void OnPlayButton();
    // The chest's open button: the current league's shards for the result, handed out and shown.
    void OnOpenChestButton();
    // The chest's collect button: a fresh game scene.
    void OnChestCollectButton();

    PlayerTruck* GetPlayerTruck() const;
    EnemyTruck* GetEnemyTruck() const;
    int GetPlayerLevel() const { return m_PlayerLevel; }
    int GetEnemyLevel() const { return m_EnemyLevel; }
    float GetXSideLimit() const { return m_XSideLimit; }
    // True from the start of a fight until a truck dies: trucks take damage and die only meanwhile.
    bool IsFightPlaying() const { return m_IsFightPlaying; }

    int GetRoundIndex() const { return m_RoundIndex; }
    float GetRemTime() const { return m_RemTime; }
    bool IsExtraTime() const { return m_IsExtraTime; }
    bool IsWon() const { return m_IsWon; }
    int GetPlayerLifeCount() const { return m_PlayerLifeCount; }
    int GetEnemyLifeCount() const { return m_EnemyLifeCount; }
    const std::string& GetPlayerPseudo() const { return m_PlayerPseudo; }
    const std::string& GetEnemyPseudo() const { return m_EnemyPseudo; }
    Enviro* GetEnviro() const;
    // Every environment, sorted by order.
    const std::vector<EnviroData*>& GetRawEnviros() const { return m_RawEnviros; }

    // Full life of a truck in a round: it doubles every round and grows with the side's level.
    float GetTruckLife(bool _IsPlayer, int _RoundIndex) const;

    // Pause reasons form a set: the game stays paused while any reason is active.
    void PauseGame(PauseReason _Reason);
    void ResumeGame(PauseReason _Reason);
    bool IsPaused() const { return m_PauseReasons.has_value() && !m_PauseReasons->empty(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LoadGame();
    void LaunchGame();
    void OnLoadingEnded();
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void ChangePhase(GamePhase _Phase);

    void EnterExtraTime();
    void TimeOut();
    void OnTruckDie(bool _IsPlayer);
    void OnTruckCollapsed(bool _IsPlayer);
    platform::Sequence EndRoundSequence();
    void EndLevel(bool _IsWon);

    // Editor-set.
    float m_XSideLimit = 0.0f;
    PseudoPool m_PseudosPool;
    float m_EndRoundDuration = 1.0f;
    const platform::Prefab* m_PlayerTruckPrefab = nullptr;
    platform::Vec3 m_PlayerTruckPos{};
    const platform::Prefab* m_EnemyTruckPrefab = nullptr;
    platform::Vec3 m_EnemyTruckPos{};
    float m_TruckBaseLife = 100.0f;
    float m_TruckLifeOffset = 10.0f;
    float m_TruckRoundMult = 2.0f;  // declared for the editor; the life formula doubles per round

    // Match state.
    int m_WinIndex = 0;
    int m_RoundIndex = 0;
    bool m_IsExtraTime = false;
    float m_RemTime = 0.0f;
    bool m_IsWon = false;
    std::string m_PlayerPseudo;
    int m_PlayerLevel = 0;
    platform::Ref<PlayerTruck> m_PlayerTruck;
    int m_PlayerLifeCount = 0;
    std::string m_EnemyPseudo;
    int m_EnemyLevel = 0;
    platform::Ref<EnemyTruck> m_EnemyTruck;
    int m_EnemyLifeCount = 0;
    float m_GameSpeed = 1.0f;
    std::optional<std::vector<PauseReason>> m_PauseReasons;
    bool m_IsFightPlaying = false;
    std::vector<EnviroData*> m_RawEnviros;
    platform::Ref<Enviro> m_Enviro;

    platform::Subscription m_PhaseSubscription;
    platform::Subscription m_PlayerDieSubscription;
    platform::Subscription m_EnemyDieSubscription;
};
RR_ENUM_NAMES(GameManager::PauseReason, TUTO)

}  // namespace game
