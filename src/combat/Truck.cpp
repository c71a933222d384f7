#include "combat/Truck.h"

#include <algorithm>
#include <limits>

#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "effects/VibrationManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Node.h"

namespace game {

namespace {

bool IsFightPlaying() {
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr && gameManager->IsFightPlaying();
}

}  // namespace

void Truck::Fields(platform::FieldVisitor& f) {
    f("m_WeaponSlots", m_WeaponSlots);
    f("m_HitOffset", m_HitOffset);
    f("m_HitZoneSize", m_HitZoneSize);
    f("m_HapticOnHit", m_HapticOnHit);
}

void Truck::Awake() {
    if (GameManager* gameManager = GameManager::Instance()) {
        m_RoundSetupStartedSubscription = gameManager->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundSetupStarted(_RoundIndex); });
        m_RoundFightStartedSubscription = gameManager->onRoundFightStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundFightStarted(_RoundIndex); });
        m_RoundFightCollapseSubscription = gameManager->onRoundFightCollapse.Subscribe(
            [this](int _RoundIndex, bool _IsLastRound, bool _HasPlayerWon) {
                OnRoundFightCollapse(_RoundIndex, _IsLastRound, _HasPlayerWon);
            });
    }
}

void Truck::OnRoundSetupStarted(int) {
    EnableLifeBar(false);
}

void Truck::OnRoundFightStarted(int _RoundIndex) {
    InitLife(_RoundIndex);
    EnableLifeBar(true);
    RefreshLife();
}

void Truck::OnRoundFightCollapse(int, bool, bool) {}

void Truck::InitLife(int) {
    m_IsAlive = true;
}

void Truck::InitLifeFor(bool _IsPlayer, int _RoundIndex) {
    Truck::InitLife(_RoundIndex);
    const GameManager* gameManager = GameManager::Instance();
    const float life = gameManager != nullptr ? gameManager->GetTruckLife(_IsPlayer, _RoundIndex) : 0.0f;
    ApplyStatModifier(Constants::c_StatTotalLife, life, ModifierType::OVERRIDE);
    ApplyStatModifier(Constants::c_StatLife, life, ModifierType::OVERRIDE);
}

void Truck::TakeDamage(float _Damage) {
    if (!IsFightPlaying() || !m_IsAlive) {
        return;
    }
    ApplyStatModifier(Constants::c_StatLife, -_Damage, ModifierType::OFFSET);
    if (GetLife() <= 0.0f) {
        Die();
    } else if (m_HapticOnHit) {
        if (VibrationManager* vibrations = VibrationManager::Instance()) {
            vibrations->PlayLightHaptic();
        }
    }
}

void Truck::Die() {
    if (!IsFightPlaying() || !m_IsAlive) {
        return;
    }
    m_IsAlive = false;
    if (VibrationManager* vibrations = VibrationManager::Instance()) {
        vibrations->PlayHardHaptic();
    }
    onDie.Raise();
}

void Truck::Collapse(std::function<void()> _Callback) {
    StopAllSequences();
    StartSequence(CollapseSequence(std::move(_Callback)));
}

platform::Sequence Truck::CollapseSequence(std::function<void()> _Callback) {
    co_await platform::Seconds(c_CollapseDuration);
    if (_Callback) {
        _Callback();
    }
}

float Truck::GetLife() const {
    return GameSystem::GetStat(m_Stats, Constants::c_StatLife);
}

float Truck::GetTotalLife() const {
    return GameSystem::GetStat(m_Stats, Constants::c_StatTotalLife);
}

float Truck::GetShownLife() const {
    return std::clamp(GetLife(), 0.0f, std::max(GetTotalLife(), 0.0f));
}

float Truck::GetLifePercent() const {
    return GetLife() / GetTotalLife();
}

platform::Vec3 Truck::GetCenter() const {
    const platform::Vec3 position = node()->position();
    return {position.x + m_HitOffset.x, position.y + m_HitOffset.y, position.z};
}

float Truck::GetStat(std::string_view _Key) const {
    return GameSystem::GetStat(m_Stats, _Key);
}

void Truck::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Constants::c_StatTotalLife) {
        const float oldTotal = GetTotalLife();
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        const float newTotal = GetTotalLife();
        if (newTotal != oldTotal) {
            GameSystem::ApplyStatModifier(m_Stats, Constants::c_StatLife, newTotal - oldTotal,
                                          ModifierType::OFFSET, true, 0.0f, newTotal);
        }
        RefreshLife();
    } else if (_Key == Constants::c_StatLife) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier, true,
                                      std::numeric_limits<float>::lowest(), GetTotalLife());
        RefreshLife();
    } else if (_Key == Constants::c_StatCooldownFactor) {
        for (const auto& slot : m_WeaponSlots) {
            if (WeaponSlot* weaponSlot = slot.get()) {
                weaponSlot->ApplyStatModifier(_Key, _Value, _Modifier);
            }
        }
    }
}

}  // namespace game
