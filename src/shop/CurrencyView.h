#pragma once

#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "ui/View.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

namespace game {

// The balances of the soft currency (in the menu) and of the match's coins (during round setup). The
// currency manager writes the texts and shows or hides each group.
class CurrencyView : public View<CurrencyView> {
public:
    void Fields(platform::FieldVisitor& f) override;

    void EnableSC(bool _Enable);
    void EnableILC(bool _Enable);
    void SetSC(std::string _CurrencyStr);
    void SetILC(std::string _CurrencyStr);
    // Where each balance text is, as fractions of the screen.
    platform::Vec2 GetSCScreenPos() const;
    platform::Vec2 GetILCScreenPos() const;

    bool IsSCEnabled() const;
    bool IsILCEnabled() const;
    std::string GetSC() const;
    std::string GetILC() const;

protected:
    void Awake() override;

private:
    platform::Vec2 ScreenFraction(const platform::Text* _Text) const;

    platform::Ref<platform::Node> m_SCContainer;
    platform::Ref<platform::Image> m_SCImage;
    platform::Ref<platform::Text> m_SCText;
    platform::Ref<platform::Node> m_ILCContainer;
    platform::Ref<platform::Image> m_ILCImage;
    platform::Ref<platform::Text> m_ILCText;
};

}  // namespace game
