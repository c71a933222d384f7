/*
 * Moves a saved level up or down within a range, reading and writing it through the world's
 * SaveManager under m_SaveKey. The object holds only the settings, so the methods that change the
 * level can be const. Without a SaveManager, reads give the default and writes do nothing.
 */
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

float BalancingLevel::GetLevel(platform::World& _World) const {
    const SaveManager* save = SaveManager::Instance(_World);
    if (save == nullptr || !save->HasBalancingLevel(m_SaveKey)) {
        return m_DefaultValue;
    }
    return save->GetBalancingLevel(m_SaveKey, m_LevelRange.x, m_LevelRange.y);
}

void BalancingLevel::AddWinOffset(platform::World& _World) const {
    // With level 0.95, offset 0.1 and range 0..1, the sum 1.05 is stored as 1. std::clamp needs x
    // <= y in the range.
    Store(_World, std::clamp(GetLevel(_World) + m_WinOffset, m_LevelRange.x, m_LevelRange.y));
}

void BalancingLevel::AddLoseOffset(platform::World& _World) const {
    // The offset is added, so it takes a negative m_LoseOffset to lower the level.
    Store(_World, std::clamp(GetLevel(_World) + m_LoseOffset, m_LevelRange.x, m_LevelRange.y));
}

void BalancingLevel::ResetLevel(platform::World& _World) const {
    Store(_World, m_DefaultValue);
}

void BalancingLevel::Store(platform::World& _World, float _Level) const {
    if (SaveManager* save = SaveManager::Instance(_World)) {
        save->SetBalancingLevel(m_SaveKey, _Level);
    }
}

}  // namespace game
