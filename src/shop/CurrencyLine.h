#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace game {

// An icon with a count: a flying reward, or a row of the end screen's reward list.
class CurrencyLine : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void SetIcon(const platform::Sprite* _Icon);
    void EnableCount(bool _Enable);
    // The plain decimal integer.
    void SetCount(int _Count);
    void SetCount(std::string _CountStr);
    void SetColor(platform::Color _Color);
    const platform::Text* GetCountText() const { return m_CountText.get(); }
    const platform::Image* GetIcon() const { return m_Icon.get(); }

private:
    platform::Ref<platform::Image> m_Icon;
    platform::Ref<platform::Text> m_CountText;
};

}  // namespace game
