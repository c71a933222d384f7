#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextLayout.h"

namespace platform {

// A label in the world (counters on pieces, damage numbers): `m_FontSize` world units tall, its block
// placed on the node's position by `m_Alignment` (horizontal and vertical), one line per '\n', with
// `<color=...>` markup unless rich text is off. Drawn upright at the node's scale, and never smaller on
// screen than `m_MinScreenSize` units of the interface's 1080 × 1920 reference screen (24 is 12 pixels
// on a 960-pixel-tall screen), so a label stays readable when the camera pulls back.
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
    float minScreenSize() const { return m_MinScreenSize; }
    void SetMinScreenSize(float size) { m_MinScreenSize = size > 0.0f ? size : 0.0f; }
    // The pixel size of the last draw (0 before any).
    int drawnPixelSize() const { return m_DrawnPixelSize; }

    // The height of the reference screen `m_MinScreenSize` is measured on (the canvases' 1920).
    static constexpr float kReferenceHeight = 1920.0f;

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
    float m_MinScreenSize = 0.0f;
    int m_DrawnPixelSize = 0;
    TextLayout m_Layout;
    std::vector<GlyphQuad> m_Drawn;
};

}  // namespace platform
