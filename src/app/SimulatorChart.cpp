/*
 * Averages the careers at each match index into four series and draws them as lines over a grid,
 * with axis labels and a legend, into an offscreen picture saved as a PNG. Series 0 is the win
 * rate and series 1 to 3 are the balancing levels; the sums, counts, colours and names all rely on
 * that order. Heights are measured from the bottom edge, so a larger y is higher up.
 */
#include "app/SimulatorChart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/sdl/SdlRenderer.h"

namespace app {

namespace {

using platform::Color;
using platform::Vec2;

// Margins in pixels around the plot, which leave it 870 of the 960 wide and 430 of the 540 high.
// The axis labels and the legend are placed inside them by fixed offsets, so a smaller margin
// would make them overlap the plot.
constexpr float kLeft = 70.0f;
constexpr float kRight = 20.0f;
constexpr float kBottom = 50.0f;
constexpr float kTop = 60.0f;
constexpr int kFontSize = 16;

const std::array<Color, 4> kSeriesColors = {Color{0.95f, 0.75f, 0.1f, 1.0f}, Color{0.9f, 0.3f, 0.25f, 1.0f},
                                            Color{0.3f, 0.7f, 0.95f, 1.0f}, Color{0.55f, 0.85f, 0.4f, 1.0f}};
const std::array<const char*, 4> kSeriesNames = {"win rate", "enemy level", "shardable level",
                                                 "behaviour level"};

// Draws the segment as a single quad centred on its midpoint, as long as the segment and turned to
// its slope.
void Line(platform::Renderer& r, Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    platform::SpriteQuad quad;
    quad.center = (a + b) * 0.5f;
    // Two points that coincide also come this way and, with the length raised to 1, still leave a
    // mark.
    if (std::fabs(d.x) < 1e-3f) {
        // Upright lines as upright rectangles: no turn to blur them.
        quad.size = {width, std::max(length, 1.0f)};
    } else {
        quad.size = {std::max(length, 1.0f), width};
        // Radians to degrees, 180 / pi: a segment that rises as much as it runs gets 45.
        quad.angle = std::atan2(d.y, d.x) * 57.29578f;
    }
    quad.color = color;
    r.DrawQuad(quad);
}

// Lays out one glyph for each char, moving x on by that glyph's advance. Text must be plain ASCII,
// since a multi-byte character would be split into its bytes.
void Label(platform::Renderer& r, Vec2 at, const std::string& text, Color color) {
    std::vector<platform::GlyphQuad> glyphs;
    float x = at.x;
    for (const char c : text) {
        glyphs.push_back({static_cast<char32_t>(c), {x, at.y}, color});
        x += r.fonts().Advance(platform::FontStyle::Regular, kFontSize, static_cast<char32_t>(c));
    }
    r.DrawGlyphs(platform::FontStyle::Regular, kFontSize, glyphs);
}

}  // namespace

bool SimulatorChart::Write(const std::vector<Simulator::Career>& careers, int matches,
                           const std::filesystem::path& file, std::string& error) {
    // Per match index: the win rate and the three balancing means, over the players who got that far.
    const size_t n = static_cast<size_t>(std::max(1, matches));
    std::vector<std::array<double, 4>> sums(n, std::array<double, 4>{});
    // Counted apart for each series, because a match always adds to the win rate but to a
    // balancing level only when that level is stored.
    std::vector<std::array<int, 4>> counts(n, std::array<int, 4>{});
    for (const Simulator::Career& career : careers) {
        for (const MatchRecord& r : career.matches) {
            const size_t i = static_cast<size_t>(r.index - 1);
            // Drops records past the plotted range. An index of 0 would wrap to a huge number in
            // the cast and be dropped as well.
            if (i >= n) {
                continue;
            }
            ++counts[i][0];
            sums[i][0] += r.won ? 1.0 : 0.0;
            for (size_t k = 0; k < 3; ++k) {
                // A level not stored yet (-1) has no point.
                if (r.balancing[k] >= 0.0f) {
                    ++counts[i][k + 1];
                    sums[i][k + 1] += r.balancing[k];
                }
            }
        }
    }

    std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({c_Width, c_Height}, error);
    if (!renderer) {
        return false;
    }
    platform::Renderer& r = *renderer;
    const Color background{0.1f, 0.11f, 0.14f, 1.0f};
    r.BeginFrame(background, {0, 0, c_Width, c_Height}, background);
    const float w = c_Width - kLeft - kRight;
    const float h = c_Height - kBottom - kTop;
    // Maps a zero-based match index and a value from 0 to 1 to a point in the plot. With 50
    // matches, index 0 lands at x 70 and index 49 at x 940, and the value 0.5 at y 50 + 215 = 265.
    // A lone match sits in the middle, which also avoids dividing by zero, and values out of range
    // are held at the edge.
    const auto at = [&](double index, double value) {
        const double x = n > 1 ? index / static_cast<double>(n - 1) : 0.5;
        return Vec2{kLeft + static_cast<float>(x) * w,
                    kBottom + static_cast<float>(std::clamp(value, 0.0, 1.0)) * h};
    };
    const Color grid{0.3f, 0.32f, 0.38f, 1.0f};
    for (int g = 0; g <= 4; ++g) {
        const float y = kBottom + h * static_cast<float>(g) / 4.0f;
        Line(r, {kLeft, y}, {kLeft + w, y}, 1.0f, grid);
        char text[16];
        std::snprintf(text, sizeof(text), "%.2f", g / 4.0);
        Label(r, {10.0f, y - 5.0f}, text, Color::White());
    }
    Line(r, {kLeft, kBottom}, {kLeft, kBottom + h}, 2.0f, Color::White());
    Line(r, {kLeft, kBottom}, {kLeft + w, kBottom}, 2.0f, Color::White());
    Label(r, {kLeft, 15.0f}, "match 1", Color::White());
    Label(r, {kLeft + w - 90.0f, 15.0f}, "match " + std::to_string(n), Color::White());
    for (size_t k = 0; k < kSeriesColors.size(); ++k) {
        std::optional<Vec2> last;
        for (size_t i = 0; i < n; ++i) {
            // An index without data is skipped and the last point kept, so the line runs straight
            // across the gap instead of dropping to zero.
            if (counts[i][k] == 0) {
                continue;
            }
            const Vec2 p = at(static_cast<double>(i), sums[i][k] / counts[i][k]);
            if (last) {
                Line(r, *last, p, 3.0f, kSeriesColors[k]);
            }
            last = p;
        }
        // Entries start 210 pixels apart, at x 80, 290, 500 and 710, in the margin above the plot;
        // a longer name or a fifth series would need new spacing.
        const Vec2 legend{kLeft + 10.0f + 210.0f * static_cast<float>(k), c_Height - 35.0f};
        Line(r, legend, legend + Vec2{24.0f, 0.0f}, 6.0f, kSeriesColors[k]);
        Label(r, legend + Vec2{32.0f, -6.0f}, kSeriesNames[k], Color::White());
    }
    r.EndFrame();
    return renderer->SaveScreenshot(file.string(), error);
}

}  // namespace app
