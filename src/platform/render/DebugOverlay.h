#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace platform {

class Renderer;

// The F1 overlay: frames per second and frame time (averaged over the last second or so), the time the
// draw pass took, the scene's node count and the haptic pulses played so far, then any problems a tool
// has set (a content reload that failed). Drawn whether the overlay is up or not: a short floated text
// (a tool's "Report saved"), and a replay's pointer when asked.
class DebugOverlay {
public:
    struct Figures {
        std::size_t nodes = 0;
        int hapticPulses = 0;
        Vec2 pointer;  // screen pixels, y up
        bool pointerHeld = false;
    };

    bool visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    void Toggle() { m_Visible = !m_Visible; }

    // One frame: its real duration and how long drawing it took.
    void Sample(float frameSeconds, float drawMilliseconds);
    float framesPerSecond() const;
    float frameMilliseconds() const;

    // Lines shown under the figures while the overlay is up; none clears them.
    void SetProblems(std::vector<std::string> lines) { m_Problems = std::move(lines); }
    const std::vector<std::string>& problems() const { return m_Problems; }
    // Floats `text` low on the screen for `seconds` of frame time.
    void Float(std::string text, float seconds = 2.0f);
    // The floated text while it shows, else empty.
    const std::string& floated() const { return m_Floated; }
    // Marks the pointer's position each frame (filled while it is held).
    void SetShowPointer(bool show) { m_ShowPointer = show; }

    // The overlay's lines, as drawn.
    std::string Text(const Figures& figures) const;
    void Draw(Renderer& renderer, const Figures& figures) const;

private:
    static constexpr std::size_t kWindow = 60;
    std::array<float, kWindow> m_Frames{};
    std::size_t m_Count = 0;
    std::size_t m_Next = 0;
    float m_DrawMs = 0.0f;
    bool m_Visible = false;
    std::vector<std::string> m_Problems;
    std::string m_Floated;
    float m_FloatLeft = 0.0f;
    bool m_ShowPointer = false;
};

}  // namespace platform
