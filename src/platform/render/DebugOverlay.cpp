/*
 * Averages recent frame times and draws them with other figures as a text panel in the top-left
 * corner. Sample fills a ring of kWindow entries, frameMilliseconds() averages it,
 * framesPerSecond() inverts that average, and Text formats the result for Draw.
 */
#include "platform/render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace platform {

void DebugOverlay::Sample(float frameSeconds, float drawMilliseconds) {
    m_Frames[m_Next] = frameSeconds;
    // The 61st sample overwrites the first, while m_Count stays at 60.
    m_Next = (m_Next + 1) % kWindow;
    m_Count = std::min(m_Count + 1, kWindow);
    m_DrawMs = drawMilliseconds;
}

float DebugOverlay::frameMilliseconds() const {
    if (m_Count == 0) {
        return 0.0f;
    }
    float sum = 0.0f;
    // Until the ring is full, the written slots are exactly the first m_Count; after that, order
    // does not matter to the sum.
    for (std::size_t i = 0; i < m_Count; ++i) {
        sum += m_Frames[i];
    }
    return sum / static_cast<float>(m_Count) * 1000.0f;
}

float DebugOverlay::framesPerSecond() const {
    const float ms = frameMilliseconds();
    // Frames of 10 ms and 30 ms average 20 ms and so read as 50 FPS. With no samples the time is 0
    // and so is the rate.
    return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

std::string DebugOverlay::Text(const Figures& figures) const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "FPS %.1f\nframe %.2f ms\ndraw %.2f ms\nnodes %zu\nhaptics %d",
                  static_cast<double>(framesPerSecond()), static_cast<double>(frameMilliseconds()),
                  static_cast<double>(m_DrawMs), figures.nodes, figures.hapticPulses);
    return buffer;
}

void DebugOverlay::Draw(Renderer& renderer, const Figures& figures) const {
    const Vec2Int screen = renderer.outputSize();
    // A height of 1080 gives 18 pixels; 600 would give 10 and is raised to 12.
    const int pixelSize = std::max(12, screen.y / 60);
    const Color ink{0.85f, 1.0f, 0.6f, 1.0f};
    std::vector<StyledChar> chars;
    for (char32_t c : Utf8::Decode(Text(figures))) {
        chars.push_back({c, ink});
    }
    TextLayout layout;
    TextLayout::Settings settings;
    settings.pixelSize = pixelSize;
    settings.wrap = false;
    settings.boxSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    layout.Layout(chars, renderer.fonts(), settings);
    const float pad = static_cast<float>(pixelSize) * 0.5f;
    const Vec2 box = layout.size() + Vec2{pad * 2.0f, pad * 2.0f};
    SpriteQuad panel;
    panel.center = {box.x * 0.5f, static_cast<float>(screen.y) - box.y * 0.5f};
    panel.size = box;
    panel.color = {0.0f, 0.0f, 0.0f, 0.65f};
    // The panel goes first so that the text lands on top of it.
    renderer.DrawQuad(panel);
    std::vector<GlyphQuad> glyphs = layout.glyphs();
    for (GlyphQuad& g : glyphs) {
        // Moves the text right and down into the panel's padding; y grows upwards.
        g.origin += Vec2{pad, -pad};
    }
    renderer.DrawGlyphs(settings.style, pixelSize, glyphs);
}

}  // namespace platform
