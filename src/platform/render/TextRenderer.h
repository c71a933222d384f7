#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextLayout.h"

namespace platform {

// A label in the world (counters on pieces, damage numbers): `m_FontSize` world units tall, its block
// placed on the node's position by `m_Alignment` (horizontal and vertical), one line per '\n', with
// `<color=...>` markup unless rich text is off. Drawn upright at the node's scale.
class TextRenderer : public Drawable {
public:
    void Fields(FieldVisitor& f) override;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    bool bold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }

    Bounds bounds() const override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::string m_Text;
    Color m_Color = Color::White();
    float m_FontSize = 0.5f;
    HorizontalAlign m_Horizontal = HorizontalAlign::Center;
    VerticalAlign m_Vertical = VerticalAlign::Middle;
    bool m_Bold = true;
    bool m_RichText = true;
    TextLayout m_Layout;
    std::vector<GlyphQuad> m_Drawn;
};

}  // namespace platform
