/*
 * Draws a text label at its node's position. Draw turns the world font size into whole pixels,
 * parses the markup, lays the characters out around the origin and shifts the glyphs to the node's
 * screen point. bounds() works without a renderer, so it estimates the box from character and line
 * counts instead.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_COMPONENT(TextRenderer);

void TextRenderer::Fields(FieldVisitor& f) {
    Drawable::Fields(f);
    f("m_Text", m_Text);
    f("m_Color", m_Color);
    f("m_FontSize", m_FontSize);
    f("m_Horizontal", m_Horizontal);
    f("m_Vertical", m_Vertical);
    f("m_Bold", m_Bold);
    f("m_RichText", m_RichText);
    f("m_MinScreenSize", m_MinScreenSize);
}

Bounds TextRenderer::bounds() const {
    // Without a font at hand the box is estimated: glyphs about 0.6 of the size wide.
    std::size_t longest = 0, current = 0, lines = 1;
    for (char c : m_Text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so a multi-byte character counts
            // once.
            longest = std::max(longest, ++current);
        }
    }
    const Vec3 scale = node()->lossyScale();
    const Vec3 size{static_cast<float>(longest) * m_FontSize * 0.6f * std::fabs(scale.x),
                    static_cast<float>(lines) * m_FontSize * std::fabs(scale.y), 0.0f};
    // Relies on the enum order: Left (0) moves the centre right by half the width, Center (1)
    // leaves it and Right (2) moves it left. Top to Bottom does the same downwards to upwards.
    const Vec3 offset{(0.5f - static_cast<float>(m_Horizontal) * 0.5f) * size.x,
                      (static_cast<float>(m_Vertical) * 0.5f - 0.5f) * size.y, 0.0f};
    return {node()->position() + offset, size};
}

void TextRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (m_Text.empty() || m_Color.a <= 0.0f) {
        return;
    }
    const float scale = std::fabs(node()->lossyScale().y);
    TextLayout::Settings settings;
    settings.style = m_Bold ? FontStyle::Bold : FontStyle::Regular;
    const float wanted = m_FontSize * scale * camera.pixelsPerUnit();
    const float least = m_MinScreenSize * camera.pixelSize().y / kReferenceHeight;
    // With 10 pixels wanted and a minimum of 12, the label is drawn at 12. A wanted size of zero
    // is not raised, so a label scaled to nothing stays hidden.
    settings.pixelSize = static_cast<int>(std::lround(wanted > 0.0f ? std::max(wanted, least) : 0.0f));
    m_DrawnPixelSize = settings.pixelSize;
    if (settings.pixelSize < 1) {
        return;
    }
    // Wrapping must be off because the box has no width for a word to fit in.
    settings.wrap = false;
    settings.horizontal = m_Horizontal;
    settings.vertical = m_Vertical;
    // A box of no size: alignment then places the block on the anchor point itself.
    m_Layout.Layout(RichText::Parse(m_Text, m_Color, m_RichText), renderer.fonts(), settings);
    const Vec2 anchor = camera.WorldToScreenPoint(node()->position()).xy();
    m_Drawn = m_Layout.glyphs();
    for (GlyphQuad& g : m_Drawn) {
        g.origin += anchor;
    }
    renderer.DrawGlyphs(settings.style, settings.pixelSize, m_Drawn);
}

}  // namespace platform
