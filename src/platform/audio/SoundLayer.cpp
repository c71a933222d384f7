/*
 * Synthesises one sound layer by adding its samples to a buffer that other layers may share. For
 * each sample, a wave value is taken at the running phase, smoothed by the low-pass, scaled by the
 * envelope and gains, and added in; the phase then advances by the current frequency. The noise
 * state belongs to the caller, so layers rendered in turn continue one sequence and their order
 * affects the result. Validation only reports bad fields, so rendering keeps guards of its own.
 */
#include "platform/audio/SoundLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// `phase` counts cycles and only its fraction matters: a triangle at phase 2.25 has t = 0.25 and
// gives 0. Noise ignores the phase and advances its state once per call.
float Wave(SoundWave wave, double phase, std::uint32_t& noise) {
    const double t = phase - std::floor(phase);
    switch (wave) {
        case SoundWave::Sine:
            return static_cast<float>(std::sin(kTwoPi * t));
        case SoundWave::Square:
            return t < 0.5 ? 1.0f : -1.0f;
        case SoundWave::Triangle:
            return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        case SoundWave::Saw:
            return static_cast<float>(2.0 * t - 1.0);
        case SoundWave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 give 0 to just under 2, hence -1 to just under 1.
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

void SoundLayer::Fields(FieldVisitor& f) {
    f("m_Wave", m_Wave);
    f("m_Frequency", m_Frequency);
    f("m_FrequencyEnd", m_FrequencyEnd);
    f("m_Delay", m_Delay);
    f("m_Attack", m_Attack);
    f("m_Decay", m_Decay);
    f("m_Volume", m_Volume);
    f("m_LowPass", m_LowPass);
}

void SoundLayer::Validate(ContentErrors& errors, const std::string& at) const {
    // The accepted range is negated, here and below, so that a NaN, which fails every comparison,
    // is reported too.
    if (!(m_Frequency > 0.0f && m_Frequency <= 20000.0f)) {
        errors.Add(at + "m_Frequency", "must be above 0 and at most 20000 Hz");
    }
    if (!(m_FrequencyEnd >= 0.0f && m_FrequencyEnd <= 20000.0f)) {
        errors.Add(at + "m_FrequencyEnd", "must be 0 (no slide) to 20000 Hz");
    }
    if (!(m_Delay >= 0.0f) || !(m_Attack >= 0.0f) || !(m_Decay > 0.0f)) {
        errors.Add(at + "m_Decay", "delay and attack must be 0 or more, decay above 0");
    } else if (!(Length() <= kMaxLength)) {
        errors.Add(at + "m_Decay", "delay + attack + decay must be at most 3 seconds");
    }
    if (!(m_Volume >= 0.0f && m_Volume <= 1.0f)) {
        errors.Add(at + "m_Volume", "must be between 0 and 1");
    }
    if (!(m_LowPass >= 0.0f && m_LowPass <= 20000.0f)) {
        errors.Add(at + "m_LowPass", "must be 0 (off) to 20000 Hz");
    }
}

void SoundLayer::RenderInto(std::vector<float>& out, std::size_t start, int sampleRate, double pitch,
                            float gain, bool wrap, float maxSeconds, std::uint32_t& noise) const {
    if (out.empty()) {
        return;
    }
    const auto rate = static_cast<double>(sampleRate);
    const double from = m_Frequency * pitch;
    const double to = (m_FrequencyEnd > 0.0f ? m_FrequencyEnd : m_Frequency) * pitch;
    // (a pitch of 0 or out of range keeps the formula, and what it gives)
    const bool slides = !(to == from && std::isnormal(from));
    // The floor keeps t / span finite when attack and decay are both 0.
    const double span = std::max(1e-6, static_cast<double>(m_Attack + m_Decay));
    // With the filter off alpha is 1, so `filtered` simply follows the raw wave.
    const double alpha = m_LowPass > 0.0f ? 1.0 - std::exp(-kTwoPi * m_LowPass / rate) : 1.0;
    // The delay counts towards the cut: with a delay of 1 s, a span of 2.5 s and a maximum of 3 s,
    // 2 s are rendered.
    const double limit = std::min(span, static_cast<double>(maxSeconds) - m_Delay);
    double phase = 0.0;
    double filtered = 0.0;
    const std::size_t first = start + static_cast<std::size_t>(m_Delay * rate);
    const auto count = static_cast<std::size_t>(std::max(0.0, std::ceil(limit * rate)));
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = first + k;
        if (i >= out.size()) {
            if (!wrap) {
                break;
            }
            // A remainder, because a tail can pass the end more than once: index 250 in 100
            // samples lands on 50.
            i %= out.size();
        }
        const double t = static_cast<double>(k) / rate;
        // exponential slide reads as a natural pitch bend; without one the pitch is the start's (what the
        // slide would give, as 1 to any power is 1), and most layers have none
        const double freq = slides ? from * std::pow(to / from, t / span) : from;
        // With attack 0.1 and decay 0.2, t = 0.2 gives 0.5, squared below to 0.25. An attack of 0
        // goes straight to the decay branch.
        double env =
            t < m_Attack ? t / std::max(1e-6, static_cast<double>(m_Attack)) : 1.0 - (t - m_Attack) / m_Decay;
        env = std::clamp(env, 0.0, 1.0);
        env *= env;  // a quick fall, a soft tail
        const double raw = Wave(m_Wave, phase, noise);
        filtered += alpha * (raw - filtered);
        out[i] += static_cast<float>(filtered * env * m_Volume * gain);
        // Summing the phase step by step keeps the wave continuous while the frequency slides.
        phase += freq / rate;
    }
}

}  // namespace platform
