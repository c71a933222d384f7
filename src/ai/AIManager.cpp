#include "ai/AIManager.h"

#include <algorithm>
#include <sstream>

#include "combat/EnemyTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Random.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "progression/SaveManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"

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
    if (GameManager* gameManager = GameManager::Instance()) {
        m_RoundSetupStartedSubscription = gameManager->onRoundSetupStarted.Subscribe(
            [this](int _RoundIndex) { OnRoundSetupStarted(_RoundIndex); });
    }
}

int AIManager::GetEnemyLevel(int _PlayerLevel) const {
    const float t = std::clamp(m_EnemyLevel.GetLevel(), 0.0f, 1.0f);
    const float maxDiff = static_cast<float>(Constants::c_EnemyLevelMaxDiff);
    const int offset = platform::RoundHalfEven(-maxDiff + t * 2.0f * maxDiff);
    return std::max(0, _PlayerLevel + offset);
}

std::vector<WeaponData*> AIManager::ComputeEnemyDeck() {
    const WeaponManager* weapons = WeaponManager::Instance();
    const GameManager* gameManager = GameManager::Instance();
    if (weapons == nullptr) {
        return {};
    }
    const int enemyLevel = gameManager != nullptr ? gameManager->GetEnemyLevel() : 0;
    std::vector<WeaponData*> candidates;
    for (WeaponData* weapon : weapons->GetRawWeapons()) {
        if (weapon->m_UnlockAtStart || weapon->m_UnlockLevel <= enemyLevel) {
            candidates.push_back(weapon);
        }
    }
    platform::Random& random = world().random();
    std::vector<WeaponData*> deck;
    while (deck.size() < static_cast<size_t>(Constants::c_DeckWeaponCount) && !candidates.empty()) {
        const int index = random.Range(0, static_cast<int>(candidates.size()));
        deck.push_back(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }

    // The levels to hand out follow the player's deck, shifted by the balancing.
    int playerLevels = 0;
    for (const WeaponData* weapon : weapons->GetPlayerDeck()) {
        playerLevels += weapon->GetLevel();
    }
    const int n = static_cast<int>(deck.size());
    const float t = std::clamp(m_ShardableLevel.GetLevel(), 0.0f, 1.0f);
    const int offset =
        platform::RoundHalfEven(t * 4.0f * static_cast<float>(n) - 2.0f * static_cast<float>(n));
    for (WeaponData* weapon : deck) {
        weapon->SetEnemyLevel(0);
    }
    const int total = playerLevels + offset;
    const int threshold =
        static_cast<int>(static_cast<float>(std::max(0, total)) * Constants::c_EnemyShardableLevelMinPercent);
    for (int remaining = total; remaining >= 1 && n > 0;) {
        if (remaining <= threshold || remaining < n) {
            WeaponData* weapon = deck[static_cast<size_t>(random.Range(0, n))];
            weapon->SetEnemyLevel(weapon->GetEnemyLevel() + 1);
            remaining -= 1;
        } else {
            for (WeaponData* weapon : deck) {
                weapon->SetEnemyLevel(weapon->GetEnemyLevel() + 1);
            }
            remaining -= n;
        }
    }
    return deck;
}

void AIManager::OnRoundSetupStarted(int _RoundIndex) {
    if (_RoundIndex == 0) {
        CreateWeapons();
    }
}

void AIManager::CreateWeapons() {
    const WeaponManager* weapons = WeaponManager::Instance();
    const GameManager* gameManager = GameManager::Instance();
    EnemyTruck* truck = gameManager != nullptr ? gameManager->GetEnemyTruck() : nullptr;
    if (weapons == nullptr || truck == nullptr) {
        return;
    }
    const std::vector<WeaponData*>& deck = weapons->GetEnemyDeck();
    const auto& slots = truck->GetWeaponSlots();
    for (size_t i = 0; i < deck.size(); ++i) {
        WeaponSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        if (slot == nullptr) {
            platform::Log::Error("AIManager: the opponent's truck has no weapon slot " + std::to_string(i));
            continue;
        }
        if (Weapon* weapon = Weapon::Create(*deck[i], false, deck[i]->GetEnemyLevel(), node()->scene())) {
            weapon->AttachToSlot(slot);
            slot->RefreshPower();
        }
    }
}

}  // namespace game
