/*
 * Moves an anchor node along x and lays both trucks out around it. Phase changes drive it: round
 * setup stops and resets it, round fight records each truck's distance from the anchor and eases
 * the speed up, and a collapse eases the loser's distance back. The sequences write only the
 * speed, the distances and the loser's drop back, while Update turns speed and distances into
 * positions each frame of play. The trucks are picked up when the game starts, and steps that need
 * a missing truck skip it.
 */
#include "combat/FightManager.h"

#include <cmath>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "core/CurveSequence.h"
#include "core/FSMManager.h"
#include "core/Match.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Noise.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(FightManager);

void FightManager::Fields(platform::FieldVisitor& f) {
    f("m_AccelDuration", m_AccelDuration);
    f("m_AccelCurve", m_AccelCurve);
    f("m_DeccelDuration", m_DeccelDuration);
    f("m_DeccelCurve", m_DeccelCurve);
    f("m_DeccelXOffset", m_DeccelXOffset);
    f("m_TargetSpeed", m_TargetSpeed);
    f("m_XOffsetFrequencyRange", m_XOffsetFrequencyRange);
    f("m_PlayerMaxXOffset", m_PlayerMaxXOffset);
    f("m_EnemyMaxXOffset", m_EnemyMaxXOffset);
    f("m_RotAmplitude", m_RotAmplitude);
    f("m_RotTimeFactor", m_RotTimeFactor);
}

void FightManager::Awake() {
    if (FSMManager* fsm = FSMManager::Instance(world())) {
        m_PhaseSubscription = fsm->onGamePhaseChanged.Subscribe(
            [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
    }
    if (Match* match = Match::Instance(world())) {
        m_GameStartedSubscription = match->onGameStarted.Subscribe([this] {
            // The match is looked up again when the event fires, so the callback holds no pointer
            // to it.
            if (const Match* manager = Match::Instance(world())) {
                m_PlayerTruck = manager->GetPlayerTruck();
                m_EnemyTruck = manager->GetEnemyTruck();
            }
        });
        m_RoundFightCollapseSubscription = match->onRoundFightCollapse.Subscribe(
            [this](int, bool, bool _HasPlayerWon) { OnRoundFightCollapse(_HasPlayerWon); });
    }
}

// The callbacks capture this component, so their handles are let go when it is destroyed.
void FightManager::OnDestroySpecific() {
    m_PhaseSubscription = {};
    m_GameStartedSubscription = {};
    m_RoundFightCollapseSubscription = {};
}

void FightManager::OnGamePhaseChanged(GamePhase, GamePhase _New) {
    if (_New == GamePhase::ROUND_SETUP) {
        OnRoundSetup();
    } else if (_New == GamePhase::ROUND_FIGHT) {
        OnRoundFight();
    }
}

void FightManager::OnRoundSetup() {
    // Update returns early while this is false, so the anchor stays at the origin until the fight
    // starts.
    m_IsPlaying = false;
    node()->SetPosition({});
    platform::Random& random = world().random();
    m_PlayerXFrequency = random.Range(m_XOffsetFrequencyRange.x, m_XOffsetFrequencyRange.y);
    m_EnemyXFrequency = random.Range(m_XOffsetFrequencyRange.x, m_XOffsetFrequencyRange.y);
    SetSpeed(0.0f);
    if (PlayerTruck* truck = m_PlayerTruck.get()) {
        truck->ResetWheels();
    }
    if (EnemyTruck* truck = m_EnemyTruck.get()) {
        truck->ResetWheels();
    }
}

void FightManager::OnRoundFight() {
    m_IsPlaying = true;
    // Must be reset before the distances are taken: they are measured from it, so a truck standing
    // at x = -3 gets a distance of -3.
    m_FightXPos = 0.0f;
    platform::Random& random = world().random();
    if (PlayerTruck* truck = m_PlayerTruck.get()) {
        m_PlayerXDiff = truck->node()->position().x - m_FightXPos;
    }
    // Drawn even when the truck is missing, so the number of draws from the world's random does
    // not depend on it.
    m_PlayerRotSeed = random.Value();
    if (EnemyTruck* truck = m_EnemyTruck.get()) {
        m_EnemyXDiff = truck->node()->position().x - m_FightXPos;
    }
    m_EnemyRotSeed = random.Value();
    // The closing callback sets the exact target, so cruising speed holds even if the curve does
    // not end at 1.
    StartSequence(CurveSequence::Play(
        world().time(), m_AccelDuration, m_AccelCurve, [this](float _K) { SetSpeed(m_TargetSpeed * _K); },
        [this] { SetSpeed(m_TargetSpeed); }));
}

void FightManager::OnRoundFightCollapse(bool _HasPlayerWon) {
    // Points at a field of this component that the sequence keeps writing, so the sequence must
    // not outlive the component. The truck is held through a Ref instead and checked at each step.
    float* offset = _HasPlayerWon ? &m_EnemyXDiff : &m_PlayerXDiff;
    platform::Ref<Truck> loser =
        _HasPlayerWon ? static_cast<Truck*>(m_EnemyTruck.get()) : static_cast<Truck*>(m_PlayerTruck.get());
    const float from = *offset;
    // From a distance of 2 with an offset of 6 the loser ends at -4, passing -1 when _K is 0.5.
    // The anchor's speed is not touched.
    const float to = from - m_DeccelXOffset;
    // The loser falls back behind the winner and shrinks as it goes, in its own lane.
    auto place = [offset, from, to, loser](float _K) {
        *offset = from + (to - from) * _K;
        if (Truck* truck = loser.get()) {
            truck->SetDropBack(_K);
        }
    };
    StartSequence(CurveSequence::Play(world().time(), m_DeccelDuration, m_DeccelCurve, place,
                                      [place] { place(1.0f); }));
}

// Every speed change goes through here so that the wheels match the anchor: a speed of 10 turns
// them at -300 degrees per second.
void FightManager::SetSpeed(float _Speed) {
    m_Speed = _Speed;
    const float wheelSpeed = _Speed * c_WheelSpeedFactor;
    if (PlayerTruck* truck = m_PlayerTruck.get()) {
        truck->SetWheelSpeed(wheelSpeed);
    }
    if (EnemyTruck* truck = m_EnemyTruck.get()) {
        truck->SetWheelSpeed(wheelSpeed);
    }
}

void FightManager::Update() {
    if (!m_IsPlaying) {
        return;
    }
    m_FightXPos += m_Speed * world().time().delta();
    node()->SetPosition({m_FightXPos, 0.0f, 0.0f});
    const double time = world().time().now();
    PlaceTruck(m_PlayerTruck.get(), m_PlayerXDiff, m_PlayerMaxXOffset, m_PlayerXFrequency, m_PlayerRotSeed,
               time);
    PlaceTruck(m_EnemyTruck.get(), m_EnemyXDiff, m_EnemyMaxXOffset, m_EnemyXFrequency, m_EnemyRotSeed, time);
}

void FightManager::PlaceTruck(Truck* _Truck, float _XDiff, float _MaxXOffset, float _XFrequency,
                              float _RotSeed, double _Time) {
    if (_Truck == nullptr) {
        return;
    }
    platform::Node* truckNode = _Truck->node();
    platform::Vec3 position = truckNode->position();
    // Worked out afresh from the anchor each frame, so sway never adds up as drift; y and z stay
    // as they were. The frequency is in radians per second: 2 gives a full sway in about 3.14
    // seconds. The product stays in double so a long running clock keeps the motion smooth.
    position.x = m_FightXPos + _XDiff + _MaxXOffset * static_cast<float>(std::sin(_Time * _XFrequency));
    truckNode->SetPosition(position);
    const float speedFraction = m_TargetSpeed != 0.0f ? m_Speed / m_TargetSpeed : 0.0f;
    const float noise = platform::Perlin2D(static_cast<float>(_Time) * m_RotTimeFactor, _RotSeed);
    // Subtracting 0.5 lets the tilt go both ways. At half speed, noise 0.75 and amplitude 8 give
    // 0.5 * 0.25 * 8 = 1, and a standing truck does not tilt.
    truckNode->SetRotation(
        platform::Quat::Euler(0.0f, 0.0f, speedFraction * (noise - 0.5f) * m_RotAmplitude));
}

}  // namespace game
