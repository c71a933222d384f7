/*
 * Keeps recent frame times in a ring and draws their averages as text over the picture, with a
 * pointer mark and a short-lived message. Sample both records a frame and counts down the message,
 * so the message's time passes only as Sample is called. Draw leaves the overlay's state alone: it
 * gets the figures from Text, which works out the averages, and passes each block of text to
 * DrawPanel. Positions are in pixels with y up, so the top edge lies at the output height.
 */
#include "platform/render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace platform {

void DebugOverlay::Sample(float frameSeconds, float drawMilliseconds) {
    m_Frames[m_Next] = frameSeconds;
    // Slot 59 is followed by slot 0, so the 61st sample overwrites the first while m_Count stays
    // at 60.
    m_Next = (m_Next + 1) % kWindow;
    m_Count = std::min(m_Count + 1, kWindow);
    m_DrawMs = drawMilliseconds;
    // The time left is lowered inside the test, and only while it is above zero, so the text is
    // cleared once, in the frame that uses it up.
    if (m_FloatLeft > 0.0f && (m_FloatLeft -= frameSeconds) <= 0.0f) {
        m_Floated.clear();
    }
}

void DebugOverlay::Float(std::string text, float seconds) {
    m_Floated = std::move(text);
    m_FloatLeft = seconds;
}

float DebugOverlay::frameMilliseconds() const {
    if (m_Count == 0) {
        return 0.0f;
    }
    float sum = 0.0f;
    // Until the ring is full the samples lie in slots 0 to m_Count - 1; after that every slot
    // counts, and a sum does not care where the oldest is.
    for (std::size_t i = 0; i < m_Count; ++i) {
        sum += m_Frames[i];
    }
    return sum / static_cast<float>(m_Count) * 1000.0f;
}

// The rate comes from the mean time, not from a mean of rates: frames of 10 ms and 30 ms average
// 20 ms and give 50, and an empty ring gives 0.
float DebugOverlay::framesPerSecond() const {
    const float ms = frameMilliseconds();
    return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

std::string DebugOverlay::Text(const Figures& figures) const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "FPS %.1f\nframe %.2f ms\ndraw %.2f ms\nnodes %zu\nhaptics %d",
                  static_cast<double>(framesPerSecond()), static_cast<double>(frameMilliseconds()),
                  static_cast<double>(m_DrawMs), figures.nodes, figures.hapticPulses);
    std::string text = buffer;
    if (!m_Problems.empty()) {
        text += "\n\ncontent not reloaded, " + std::to_string(m_Problems.size()) + " problem(s):";
        for (const std::string& line : m_Problems) {
            text += "\n" + line;
        }
    }
    return text;
}

namespace {

// `text` in a dark panel: its top-left corner at `topLeft`, or centred on `center` when one is given.
void DrawPanel(Renderer& renderer, const std::string& text, Color ink, int pixelSize, Vec2 topLeft,
               const Vec2* center) {
    const Vec2Int screen = renderer.outputSize();
    std::vector<StyledChar> chars;
    for (char32_t c : Utf8::Decode(text)) {
        chars.push_back({c, ink});
    }
    const float pad = static_cast<float>(pixelSize) * 0.5f;
    TextLayout layout;
    TextLayout::Settings settings;
    settings.pixelSize = pixelSize;
    settings.wrap = true;
    settings.boxSize = {static_cast<float>(screen.x) - pad * 2.0f, static_cast<float>(screen.y)};
    layout.Layout(chars, renderer.fonts(), settings);
    const Vec2 box = layout.size() + Vec2{pad * 2.0f, pad * 2.0f};
    if (center != nullptr) {
        topLeft = *center + Vec2{-box.x * 0.5f, box.y * 0.5f};
    }
    SpriteQuad panel;
    panel.center = topLeft + Vec2{box.x * 0.5f, -box.y * 0.5f};
    panel.size = box;
    panel.color = {0.0f, 0.0f, 0.0f, 0.65f};
    renderer.DrawQuad(panel);
    std::vector<GlyphQuad> glyphs = layout.glyphs();
    // Glyph heights count from the bottom of a layout box as tall as the screen. With a 720 pixel
    // screen, a pad of 6 and the panel's top at 720, the shift is -6, so the box's top lands one
    // pad below the panel's edge.
    const Vec2 shift = topLeft + Vec2{pad, -pad - static_cast<float>(screen.y)};
    for (GlyphQuad& g : glyphs) {
        g.origin += shift;
    }
    renderer.DrawGlyphs(settings.style, pixelSize, glyphs);
}

}  // namespace

void DebugOverlay::Draw(Renderer& renderer, const Figures& figures) const {
    const Vec2Int screen = renderer.outputSize();
    // A 1080 pixel high screen gives 18 pixel text; at 600 the division gives 10 and the floor of
    // 12 applies.
    const int pixelSize = std::max(12, screen.y / 60);
    if (m_Visible) {
        DrawPanel(renderer, Text(figures), {0.85f, 1.0f, 0.6f, 1.0f}, pixelSize,
                  {0.0f, static_cast<float>(screen.y)}, nullptr);
    }
    if (m_ShowPointer) {
        // A ringed diamond: dark rim, white face, an orange heart while the pointer is held.
        const Color heart =
            figures.pointerHeld ? Color{1.0f, 0.5f, 0.05f, 1.0f} : Color{0.2f, 0.2f, 0.2f, 1.0f};
        // Largest first, since each smaller square is drawn over the one before and leaves only
        // its border showing.
        for (const auto& [side, color] : {std::pair{40.0f, Color{0.05f, 0.05f, 0.05f, 0.9f}},
                                          std::pair{32.0f, Color::White()}, std::pair{16.0f, heart}}) {
            SpriteQuad mark;
            mark.center = figures.pointer;
            mark.size = {side, side};
            mark.angle = 45.0f;
            mark.color = color;
            renderer.DrawQuad(mark);
        }
    }
    if (!m_Floated.empty()) {
        const Vec2 center{static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.2f};
        DrawPanel(renderer, m_Floated, Color::White(), pixelSize * 3 / 2, {}, &center);
    }
}

}  // namespace platform
