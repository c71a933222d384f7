#include "ai/AIManager.h"

#include <algorithm>
#include <sstream>

#include "core/Constants.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/services/Log.h"
#include "progression/SaveManager.h"

namespace game {

RR_REGISTER_COMPONENT(AIManager);

namespace {

std::string FloatText(float _Value) {
    std::ostringstream out;
    out << _Value;
    return out.str();
}

}  // namespace

void AIManager::BalancingLevel::Fields(platform::FieldVisitor& f) {
    f("m_SaveKey", m_SaveKey);
    f("m_DefaultValue", m_DefaultValue);
    f("m_LevelRange", m_LevelRange);
    f("m_WinOffset", m_WinOffset);
    f("m_LoseOffset", m_LoseOffset);
}

float AIManager::BalancingLevel::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    if (save == nullptr || !save->HasBalancingLevel(m_SaveKey)) {
        return m_DefaultValue;
    }
    return std::clamp(save->GetBalancingLevel(m_SaveKey), m_LevelRange.x, m_LevelRange.y);
}

void AIManager::BalancingLevel::AddWinOffset() {
    Store(GetLevel() + m_WinOffset);
}

void AIManager::BalancingLevel::AddLoseOffset() {
    Store(GetLevel() + m_LoseOffset);
}

void AIManager::BalancingLevel::ResetLevel() {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetBalancingLevel(m_SaveKey, m_DefaultValue);
    }
}

void AIManager::BalancingLevel::Store(float _Level) const {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetBalancingLevel(m_SaveKey, std::clamp(_Level, m_LevelRange.x, m_LevelRange.y));
    }
}

void AIManager::Fields(platform::FieldVisitor& f) {
    f("m_EnemyLevel", m_EnemyLevel);
    f("m_ShardableLevel", m_ShardableLevel);
    f("m_BehaviourLevel", m_BehaviourLevel);
    f("m_WinStreakGracePeriod", m_WinStreakGracePeriod);
}

void AIManager::Awake() {
    const SaveManager* save = SaveManager::Instance();
    m_IsWinStreakGracePeriod = save != nullptr && save->GetWinCount() < m_WinStreakGracePeriod;
    platform::Log::Info("Load AI with : Enemy level = " + FloatText(m_EnemyLevel.GetLevel()) +
                        " | Shardable level " + FloatText(m_ShardableLevel.GetLevel()) +
                        " | Behaviour level " + FloatText(m_BehaviourLevel.GetLevel()));
}

int AIManager::GetEnemyLevel(int _PlayerLevel) const {
    const float t = std::clamp(m_EnemyLevel.GetLevel(), 0.0f, 1.0f);
    const float maxDiff = static_cast<float>(Constants::c_EnemyLevelMaxDiff);
    const int offset = platform::RoundHalfEven(-maxDiff + t * 2.0f * maxDiff);
    return std::max(0, _PlayerLevel + offset);
}

std::vector<WeaponData*> AIManager::ComputeEnemyDeck() {
    return {};
}

}  // namespace game
