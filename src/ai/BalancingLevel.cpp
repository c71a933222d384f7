#include "ai/BalancingLevel.h"

#include <algorithm>

#include "core/SaveManager.h"
#include "platform/content/FieldVisitor.h"

namespace game {

void BalancingLevel::Fields(platform::FieldVisitor& f) {
    f("m_SaveKey", m_SaveKey);
    f("m_DefaultValue", m_DefaultValue);
    f("m_LevelRange", m_LevelRange);
    f("m_WinOffset", m_WinOffset);
    f("m_LoseOffset", m_LoseOffset);
}

float BalancingLevel::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    if (save == nullptr || !save->HasBalancingLevel(m_SaveKey)) {
        return m_DefaultValue;
    }
    return std::clamp(save->GetBalancingLevel(m_SaveKey), m_LevelRange.x, m_LevelRange.y);
}

void BalancingLevel::AddWinOffset() {
    Store(std::clamp(GetLevel() + m_WinOffset, m_LevelRange.x, m_LevelRange.y));
}

void BalancingLevel::AddLoseOffset() {
    Store(std::clamp(GetLevel() + m_LoseOffset, m_LevelRange.x, m_LevelRange.y));
}

void BalancingLevel::ResetLevel() {
    Store(m_DefaultValue);
}

void BalancingLevel::Store(float _Level) const {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetBalancingLevel(m_SaveKey, _Level);
    }
}

}  // namespace game
