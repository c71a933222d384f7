#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GamePhase.h"
#include "core/Match.h"
#include "core/PseudoPool.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Subscription.h"
#include "progression/ChestShardableReward.h"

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
class GameManager final : public Match {
public:
    // The scene's match is its GameManager.
    static GameManager* Instance(platform::World& world) {
        return dynamic_cast<GameManager*>(Match::Instance(world));
    }

    static constexpr int c_TargetFrameRate = 60;

    void Fields(platform::FieldVisitor& f) override;
    // At least one environment exists.
    void Validate(platform::ContentErrors& errors) const override;

    void OnPlayButton() override;
    void OnOpenChestButton() override;
    void OnChestCollectButton() override;
    void OnLoadingEnded() override;

    PlayerTruck* GetPlayerTruck() const override;
    EnemyTruck* GetEnemyTruck() const override;
    int GetPlayerLevel() const override { return m_PlayerLevel; }
    int GetEnemyLevel() const override { return m_EnemyLevel; }
    float GetXSideLimit() const { return m_XSideLimit; }
    bool IsFightPlaying() const override { return m_IsFightPlaying; }
    bool IsTutoMatch() const override;

    int GetRoundIndex() const { return m_RoundIndex; }
    float GetRemTime() const override { return m_RemTime; }
    bool IsExtraTime() const override { return m_IsExtraTime; }
    bool IsWon() const { return m_IsWon; }
    int GetPlayerLifeCount() const override { return m_PlayerLifeCount; }
    int GetEnemyLifeCount() const override { return m_EnemyLifeCount; }
    const std::string& GetPlayerPseudo() const override { return m_PlayerPseudo; }
    const std::string& GetEnemyPseudo() const override { return m_EnemyPseudo; }
    Enviro* GetEnviro() const;
    // Every environment, sorted by order.
    const std::vector<EnviroData*>& GetRawEnviros() const { return m_RawEnviros; }

    float GetTruckLife(bool _IsPlayer, int _RoundIndex) const override;

    void PauseGame(PauseReason _Reason) override;
    void ResumeGame(PauseReason _Reason) override;
    bool IsPaused() const { return m_PauseReasons.has_value() && !m_PauseReasons->empty(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The content rule that the player's grid lies in the round setup's view (part of Validate).
    void CheckGridOnScreen(platform::ContentErrors& errors) const;
    void LoadGame();
    void LaunchGame();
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
    // The chest's shards, paid with the rest of the match when it ends; the chest shows them when opened.
    std::vector<ChestShardableReward> m_ChestRewards;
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

}  // namespace game
