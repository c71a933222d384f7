#pragma once

#include <cstdint>

namespace platform {

// The clock of one World (`world().time()`). Game rules read scaled time; fades, menus and banners read
// unscaled time. There is no clock outside a World: two Worlds keep their own time and time scale.
class Time {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Advances one frame: scaled delta = min(real delta, maximum delta) x time scale.
    void Advance(float realDelta);

    float delta() const { return m_Delta; }
    float unscaledDelta() const { return m_UnscaledDelta; }
    double now() const { return m_Time; }
    double realNow() const { return m_RealTime; }
    float scale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale < 0.0f ? 0.0f : scale; }
    int64_t frame() const { return m_Frame; }
    // The frame rate the game asks of a windowed run (0: as fast as vsync allows). Headless runs ignore it.
    int targetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps > 0 ? fps : 0; }

private:
    float m_Delta = 0.0f;
    float m_UnscaledDelta = 0.0f;
    double m_Time = 0.0;
    double m_RealTime = 0.0;
    float m_Scale = 1.0f;
    int64_t m_Frame = 0;
    int m_TargetFrameRate = 0;
};

}  // namespace platform
