#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A label in the node's rectangle: DejaVu Sans at `m_FontSize` canvas units, aligned by `m_Alignment`,
// wrapped at the rectangle's width unless wrapping is off, with `<color=...>` markup unless rich text is
// off (text a player typed is shown literally). With best fit on, text too big for the rectangle is drawn
// smaller, down to `m_MinFontSize`, so a long name stays inside its panel; a one-line label with
// `m_WrapWhenSmallest` that is still too wide at that size breaks into lines there instead of running out
// of its rectangle.
class Text : public Graphic {
public:
    void Fields(FieldVisitor& f) override;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 0 ? size : 1; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    bool wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }
    bool richText() const { return m_RichText; }
    void SetRichText(bool rich) { m_RichText = rich; }
    bool bold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    bool bestFit() const { return m_BestFit; }
    void SetBestFit(bool fit) { m_BestFit = fit; }
    int minFontSize() const { return m_MinFontSize; }
    void SetMinFontSize(int size) { m_MinFontSize = size > 0 ? size : 1; }
    bool wrapWhenSmallest() const { return m_WrapWhenSmallest; }
    void SetWrapWhenSmallest(bool wrap) { m_WrapWhenSmallest = wrap; }

    void DrawUi(Renderer& renderer, float alpha) override;

    // The glyphs of the last draw, in screen pixels (tests and tools).
    const std::vector<GlyphQuad>& drawnGlyphs() const { return m_Drawn; }
    // The pixel size of the last draw (smaller than asked where best fit shrank the text).
    int drawnPixelSize() const { return m_DrawnPixelSize; }
    // The block of the last draw in screen pixels (its widest line, its lines' height), to hold against
    // the rectangle it was laid out in.
    Vec2 drawnSize() const { return m_HasLayout ? m_Layout.size() : Vec2{}; }

private:
    std::string m_Text;
    int m_FontSize = 36;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_Wrap = true;
    bool m_RichText = true;
    bool m_Bold = false;
    float m_LineSpacing = 1.0f;
    bool m_BestFit = false;
    int m_MinFontSize = 12;
    bool m_WrapWhenSmallest = false;

    // The layout is kept while nothing it depends on changes.
    struct LayoutInputs {
        std::string text;
        Color color;
        TextLayout::Settings settings;
        bool rich = true;
        int fitDownTo = 0;  // smallest pixel size best fit may use; 0 when off
        bool wrapWhenSmallest = false;
        bool operator==(const LayoutInputs& o) const;
    };
    LayoutInputs m_LaidOut;
    bool m_HasLayout = false;
    TextLayout m_Layout;
    int m_DrawnPixelSize = 0;
    std::vector<GlyphQuad> m_Drawn;
};

}  // namespace platform
