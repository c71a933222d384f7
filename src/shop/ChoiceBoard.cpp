/*
 * Keeps the shop's slots and its sell zone, and answers which slot is free and whether selling is
 * on. Showing the sell zone, tinting it and setting its price are separate calls that don't
 * trigger one another, so the caller makes each one it needs. References are tested at each use,
 * so a board without an icon, background or price text still runs.
 */
#include "shop/ChoiceBoard.h"

#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "shop/ChoiceSlot.h"
#include "shop/CurrencyManager.h"

namespace game {

RR_REGISTER_COMPONENT(ChoiceBoard);

void ChoiceBoard::Fields(platform::FieldVisitor& f) {
    f("m_Slots", m_Slots);
    f("m_SellContainer", m_SellContainer);
    f("m_SellBackground", m_SellBackground);
    f("m_SellNormalColor", m_SellNormalColor);
    f("m_SellHighlightColor", m_SellHighlightColor);
    f("m_SellIcon", m_SellIcon);
    f("m_SellPrice", m_SellPrice);
}

void ChoiceBoard::Validate(platform::ContentErrors& errors) const {
    if (m_Slots.empty()) {
        errors.Add("m_Slots", "a choice board needs at least one slot");
    }
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i]) {
            // The index counts from zero, so an empty third slot is reported as m_Slots[2].
            errors.Add("m_Slots[" + std::to_string(i) + "]", "must name a ChoiceSlot");
        }
    }
    if (!m_SellContainer) {
        errors.Add("m_SellContainer", "must name the sell zone");
    }
}

void ChoiceBoard::Awake() {
    if (m_SellIcon) {
        if (const CurrencyManager* currencies = CurrencyManager::Instance(world())) {
            m_SellIcon->SetSprite(currencies->GetCurrencyIcon(GameCurrencyType::InLevel));
        }
    }
    // The zone starts hidden whatever the loaded content says, until EnableSell(true).
    EnableSell(false);
}

ChoiceSlot* ChoiceBoard::GetFirstFreeSlot() const {
    for (const platform::Ref<ChoiceSlot>& slot : m_Slots) {
        // Empty references are passed over; with slot 0 busy and slots 1 and 2 free, slot 1 is
        // returned.
        if (slot && !slot->IsBusy()) {
            return slot.get();
        }
    }
    return nullptr;
}

void ChoiceBoard::EnableSell(bool _Enable) {
    if (m_SellContainer) {
        m_SellContainer->SetActive(_Enable);
    }
}

bool ChoiceBoard::IsSellEnabled() const {
    return m_SellContainer && m_SellContainer->activeSelf();
}

void ChoiceBoard::HighlightSell(bool _Highlight) {
    if (m_SellBackground) {
        m_SellBackground->SetColor(_Highlight ? m_SellHighlightColor : m_SellNormalColor);
    }
}

void ChoiceBoard::SetSellPrice(int _Price) {
    if (m_SellPrice) {
        m_SellPrice->SetText(std::to_string(_Price));
    }
}

}  // namespace game
