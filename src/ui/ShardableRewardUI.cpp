/*
 * Fills a reward card from an item and an amount in a single Init call. The shard progress is read
 * once and written into the widgets, so later changes show up after another Init.
 */
#include "ui/ShardableRewardUI.h"

#include <string>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "progression/ShardableData.h"

namespace game {

RR_REGISTER_COMPONENT(ShardableRewardUI);

void ShardableRewardUI::Fields(platform::FieldVisitor& f) {
    f("m_Icon", m_Icon);
    f("m_NameText", m_NameText);
    f("m_AmountText", m_AmountText);
    f("m_ShardFill", m_ShardFill);
    f("m_ShardText", m_ShardText);
}

void ShardableRewardUI::Init(ShardableData* _ShardableData, int _Amount) {
    m_ShardableData = _ShardableData;
    if (platform::Text* amount = m_AmountText.get()) {
        amount->SetText("x" + std::to_string(_Amount));
    }
    // The amount is already written, so a card without an item still shows it; the icon, name and
    // progress stay as they were.
    if (_ShardableData == nullptr) {
        return;
    }
    if (platform::Image* icon = m_Icon.get()) {
        icon->SetSprite(_ShardableData->m_Icon);
        // No blank tile for an item drawn without an icon.
        icon->node()->SetActive(_ShardableData->m_Icon != nullptr);
    }
    if (platform::Text* name = m_NameText.get()) {
        name->SetText(_ShardableData->m_DisplayName);
    }
    const int count = _ShardableData->GetShardCount(world());
    const int goal = _ShardableData->GetShardGoal(world());
    // 5 shards of 20 fill 0.25; a goal of 0 or less counts as reached, which also avoids dividing
    // by zero.
    if (platform::Image* fill = m_ShardFill.get()) {
        // Shown full from the goal on.
        fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 1.0f);
    }
    if (platform::Text* text = m_ShardText.get()) {
        // The text is not capped: 25 shards of 20 read "25/20".
        text->SetText(std::to_string(count) + "/" + std::to_string(goal));
    }
}

}  // namespace game
