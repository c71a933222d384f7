#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class FieldVisitor;
}

namespace game {

class ShardableData;

// One card of the chest: the item's icon and name, the shards won ("x5") and its progress to the next
// level, read after the shards were stored (a full bar once the goal is reached).
class ShardableRewardUI final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(ShardableData* _ShardableData, int _Amount);
    ShardableData* GetShardableData() const { return m_ShardableData; }
    const platform::Text* GetAmountText() const { return m_AmountText.get(); }
    const platform::Text* GetShardText() const { return m_ShardText.get(); }
    const platform::Image* GetShardFill() const { return m_ShardFill.get(); }

private:
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Text> m_AmountText;
    platform::Ref<platform::Image> m_ShardFill;
    platform::Ref<platform::Text> m_ShardText;
    ShardableData* m_ShardableData = nullptr;
};

}  // namespace game
