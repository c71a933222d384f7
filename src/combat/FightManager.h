#pragma once

#include "core/GamePhase.h"
#include "core/SingletonMB.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class EnemyTruck;
class PlayerTruck;
class Truck;

// Stages the fight: both trucks drive side by side along x. Its own node is the fight anchor, which
// eases up to cruising speed when the fight starts; each truck keeps its setup offset from the anchor
// with a slow sinusoidal sway, tilts with a smooth noise that grows with speed, and turns its wheels in
// step with the speed. The truck that dies drops back while the anchor keeps cruising. During round
// setup everything stands still at the origin. The camera follows the anchor and bullets fly under it.
class FightManager final : public SingletonMB<FightManager> {
public:
    void Fields(platform::FieldVisitor& f) override;

    bool IsPlaying() const { return m_IsPlaying; }
    float GetSpeed() const { return m_Speed; }
    float GetTargetSpeed() const { return m_TargetSpeed; }
    float GetPlayerXDiff() const { return m_PlayerXDiff; }
    float GetEnemyXDiff() const { return m_EnemyXDiff; }
    // Degrees per second of wheel turn for each unit of anchor speed (the wheels roll forwards).
    static constexpr float c_WheelSpeedFactor = -30.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroySpecific() override;

private:
    void OnGamePhaseChanged(GamePhase _Old, GamePhase _New);
    void OnRoundSetup();
    void OnRoundFight();
    void OnRoundFightCollapse(bool _HasPlayerWon);
    void SetSpeed(float _Speed);
    // Places a truck at its offset plus sway and tilts it by the noise at its seed.
    void PlaceTruck(Truck* _Truck, float _XDiff, float _MaxXOffset, float _XFrequency, float _RotSeed,
                    double _Time);

    // Editor-set.
    float m_AccelDuration = 1.0f;
    platform::Curve m_AccelCurve = platform::Curve::EaseInOut();
    float m_DeccelDuration = 1.0f;
    platform::Curve m_DeccelCurve = platform::Curve::EaseInOut();
    float m_DeccelXOffset = 0.0f;
    float m_TargetSpeed = 0.0f;
    platform::Vec2 m_XOffsetFrequencyRange{};
    float m_PlayerMaxXOffset = 0.0f;
    float m_EnemyMaxXOffset = 0.0f;
    float m_RotAmplitude = 0.0f;
    float m_RotTimeFactor = 1.0f;

    bool m_IsPlaying = false;
    float m_Speed = 0.0f;
    platform::Ref<PlayerTruck> m_PlayerTruck;
    float m_PlayerXDiff = 0.0f;
    float m_PlayerRotSeed = 0.0f;
    float m_PlayerXFrequency = 0.0f;
    platform::Ref<EnemyTruck> m_EnemyTruck;
    float m_EnemyXDiff = 0.0f;
    float m_EnemyRotSeed = 0.0f;
    float m_EnemyXFrequency = 0.0f;
    float m_FightXPos = 0.0f;

    platform::Subscription m_PhaseSubscription;
    platform::Subscription m_GameStartedSubscription;
    platform::Subscription m_RoundFightCollapseSubscription;
};

}  // namespace game
