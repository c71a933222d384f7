#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace game {

// One stat row of the weapon popup: the stat's icon, its name and its value at the weapon's level.
class ShardableStatUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(const std::string& _Name, const platform::Sprite* _Icon);
    void SetValue(const std::string& _Value);
    std::string GetName() const;
    std::string GetValue() const;

private:
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_ValueText;
};

}  // namespace game
