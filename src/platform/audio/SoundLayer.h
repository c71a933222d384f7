#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/EnumNames.h"

namespace platform {

class ContentErrors;
class FieldVisitor;

enum class SoundWave { Sine, Square, Triangle, Saw, Noise };
RR_ENUM_NAMES(SoundWave, Sine, Square, Triangle, Saw, Noise);

// One voice of a recipe or an instrument of a music track: a wave whose pitch slides from m_Frequency
// to m_FrequencyEnd, shaped by an attack then a decay to silence, through an optional one-pole low-pass.
struct SoundLayer {
    void Fields(FieldVisitor& f);
    // Its problems, each named under `at` ("m_Layers[0].").
    void Validate(ContentErrors& errors, const std::string& at) const;

    // Seconds from its start to silence.
    float Length() const { return m_Delay + m_Attack + m_Decay; }
    // Adds the layer into `out` from sample `start` on, at `pitch` times its frequencies and `gain`
    // times its volume, cut at `maxSeconds`. With `wrap`, what runs past the end continues at the
    // start (a loop's last notes ring into its first bar). `noise` is the noise generator's state.
    void RenderInto(std::vector<float>& out, std::size_t start, int sampleRate, double pitch, float gain,
                    bool wrap, float maxSeconds, std::uint32_t& noise) const;

    SoundWave m_Wave = SoundWave::Sine;
    float m_Frequency = 440.0f;   // Hz at the start
    float m_FrequencyEnd = 0.0f;  // Hz at the end (0: no slide)
    float m_Delay = 0.0f;         // s before the layer starts
    float m_Attack = 0.005f;      // s to full volume
    float m_Decay = 0.15f;        // s from full volume to silence
    float m_Volume = 0.5f;        // 0..1
    float m_LowPass = 0.0f;       // cut-off in Hz (0: off)

    static constexpr float kMaxLength = 3.0f;  // s, delay + attack + decay
};

}  // namespace platform
