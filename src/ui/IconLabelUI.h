#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class FieldVisitor;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace game {

// A label and an icon set together: the common part of the popups' reward contents.
class IconLabelUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Init(std::string _Name, const platform::Sprite* _Icon);
    const platform::Text* GetNameText() const { return m_NameText.get(); }
    const platform::Image* GetIcon() const { return m_Icon.get(); }

private:
    platform::Ref<platform::Text> m_NameText;
    platform::Ref<platform::Image> m_Icon;
};

}  // namespace game
