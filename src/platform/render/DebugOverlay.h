#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace platform {

class Renderer;

// The F1 overlay: frames per second and frame time (averaged over the last second or so), the time the
// draw pass took, the scene's node count and the haptic pulses played so far.
class DebugOverlay {
public:
    struct Figures {
        std::size_t nodes = 0;
        int hapticPulses = 0;
    };

    bool visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    void Toggle() { m_Visible = !m_Visible; }

    // One frame: its real duration and how long drawing it took.
    void Sample(float frameSeconds, float drawMilliseconds);
    float framesPerSecond() const;
    float frameMilliseconds() const;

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
};

}  // namespace platform
