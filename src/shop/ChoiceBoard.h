#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
class Node;
class SpriteRenderer;
class TextRenderer;
}  // namespace platform

namespace game {

class ChoiceSlot;

// The board beside the player's truck: the slots bought pieces land in, and the sell zone shown while
// a piece is held.
class ChoiceBoard : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    // At least one slot, and a sell zone.
    void Validate(platform::ContentErrors& errors) const override;

    bool HasFreeSlot() const { return GetFirstFreeSlot() != nullptr; }
    // The first slot in board order that holds nothing; null when the board is full.
    ChoiceSlot* GetFirstFreeSlot() const;
    const std::vector<platform::Ref<ChoiceSlot>>& GetSlots() const { return m_Slots; }

    void EnableSell(bool _Enable);
    void HighlightSell(bool _Highlight);
    // The held piece's price, as a plain integer.
    void SetSellPrice(int _Price);
    platform::Node* GetSellContainer() const { return m_SellContainer.get(); }
    bool IsSellEnabled() const;
    const platform::TextRenderer* GetSellPriceText() const { return m_SellPrice.get(); }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<ChoiceSlot>> m_Slots;
    platform::Ref<platform::Node> m_SellContainer;
    platform::Ref<platform::SpriteRenderer> m_SellBackground;
    platform::Color m_SellNormalColor = platform::Color::White();
    platform::Color m_SellHighlightColor = platform::Color::White();
    platform::Ref<platform::SpriteRenderer> m_SellIcon;
    platform::Ref<platform::TextRenderer> m_SellPrice;
};

}  // namespace game
