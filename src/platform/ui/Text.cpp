/*
 * Draws a label by laying its text out in screen pixels, at the size the node has on screen, and
 * handing the glyphs to the renderer. DrawUi gathers what the layout depends on into LayoutInputs
 * and lays out again only when that differs from m_LaidOut. The label's position is not among
 * those inputs: it is added to a copy of the glyphs on each draw.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RR_REGISTER_COMPONENT(Text);

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("m_Text", m_Text);
    f("m_FontSize", m_FontSize);
    f("m_Alignment", m_Alignment);
    f("m_Wrap", m_Wrap);
    f("m_RichText", m_RichText);
    f("m_Bold", m_Bold);
    f("m_LineSpacing", m_LineSpacing);
    f("m_BestFit", m_BestFit);
    f("m_MinFontSize", m_MinFontSize);
    f("m_WrapWhenSmallest", m_WrapWhenSmallest);
}

// A new input that affects the layout must be compared here too, or changing it would leave the
// old glyphs on screen.
bool Text::LayoutInputs::operator==(const LayoutInputs& o) const {
    const TextLayout::Settings& a = settings;
    const TextLayout::Settings& b = o.settings;
    return text == o.text && color == o.color && rich == o.rich && fitDownTo == o.fitDownTo &&
           wrapWhenSmallest == o.wrapWhenSmallest && a.style == b.style && a.pixelSize == b.pixelSize &&
           a.boxSize == b.boxSize && a.wrap == b.wrap && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.lineSpacing == b.lineSpacing;
}

void Text::DrawUi(Renderer& renderer, float alpha) {
    // Cleared before the early return, so a label that draws nothing reports no glyphs.
    m_Drawn.clear();
    const RectTransform* rt = rectTransform();
    const Color color = DrawColor(alpha);
    if (rt == nullptr || m_Text.empty() || color.a <= 0.0f) {
        return;
    }
    // Laid out in screen pixels at the scale the node is drawn, so glyphs are rasterised at their size.
    const Rect r = rt->rect();
    // Lengths are measured between transformed corners, so the scale of the nodes above counts and
    // a rotation does not change the box.
    const Vec2 origin = node()->TransformPoint({r.x, r.y, 0.0f}).xy();
    const Vec2 xEnd = node()->TransformPoint({r.x + r.width, r.y, 0.0f}).xy();
    const Vec2 yEnd = node()->TransformPoint({r.x, r.y + r.height, 0.0f}).xy();
    const Vec2 box{Distance(origin, xEnd), Distance(origin, yEnd)};
    // A rectangle 100 units high that covers 150 pixels gives 1.5, so a font size of 36 is laid
    // out at 54 pixels. Without a height there is no ratio, and the node's own scale stands in.
    const float scale = r.height > 0.0f ? box.y / r.height : std::fabs(node()->lossyScale().y);
    LayoutInputs inputs;
    inputs.text = m_Text;
    inputs.color = color;
    inputs.rich = m_RichText;
    inputs.settings.style = m_Bold ? FontStyle::Bold : FontStyle::Regular;
    inputs.settings.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(m_FontSize) * scale)));
    inputs.settings.boxSize = box;
    inputs.settings.wrap = m_Wrap;
    inputs.settings.horizontal = HorizontalOf(m_Alignment);
    inputs.settings.vertical = VerticalOf(m_Alignment);
    inputs.settings.lineSpacing = m_LineSpacing;
    // Scaled like the font size, but kept at 1 or more, because 0 means best fit is off.
    inputs.fitDownTo =
        m_BestFit ? std::max(1, static_cast<int>(std::lround(static_cast<float>(m_MinFontSize) * scale))) : 0;
    inputs.wrapWhenSmallest = m_BestFit && m_WrapWhenSmallest && !m_Wrap;
    if (!m_HasLayout || !(inputs == m_LaidOut)) {
        const std::vector<StyledChar> chars = RichText::Parse(m_Text, color, m_RichText);
        // Fitting works on a copy: the inputs must keep the size and wrap asked for, or the next
        // draw's comparison would fail and lay the text out again.
        TextLayout::Settings settings = inputs.settings;
        m_Layout.Layout(chars, renderer.fonts(), settings);
        // Shrink by the share that overflows (at least a pixel a try) until the text fits or is as small
        // as allowed; a few layouts at most, and only when the text or the box changed.
        for (Vec2 size = m_Layout.size(); inputs.fitDownTo > 0 && settings.pixelSize > inputs.fitDownTo &&
                                          (size.x > box.x + 0.5f || size.y > box.y + 0.5f);
             size = m_Layout.size()) {
            // The tighter axis decides: text 200 pixels wide in a box of 150 has a share of 0.75,
            // so a size of 40 drops to 30.
            const float share =
                std::min(size.x > 0.0f ? box.x / size.x : 1.0f, size.y > 0.0f ? box.y / size.y : 1.0f);
            const int smaller = static_cast<int>(std::floor(static_cast<float>(settings.pixelSize) * share));
            settings.pixelSize = std::max(inputs.fitDownTo, std::min(settings.pixelSize - 1, smaller));
            m_Layout.Layout(chars, renderer.fonts(), settings);
        }
        // Still too wide at the smallest size: onto more lines rather than past the rectangle's edge.
        if (inputs.wrapWhenSmallest && m_Layout.size().x > box.x + 0.5f) {
            settings.wrap = true;
            m_Layout.Layout(chars, renderer.fonts(), settings);
        }
        m_DrawnPixelSize = settings.pixelSize;
        // The inputs are moved away here, so the code below reads the style from m_LaidOut.
        m_LaidOut = std::move(inputs);
        m_HasLayout = true;
    }
    m_Drawn = m_Layout.glyphs();
    for (GlyphQuad& g : m_Drawn) {
        g.origin += origin;
    }
    renderer.DrawGlyphs(m_LaidOut.settings.style, m_DrawnPixelSize, m_Drawn);
}

}  // namespace platform
