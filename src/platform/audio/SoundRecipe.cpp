#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_ASSET(SoundRecipe);

namespace {

constexpr double kTwoPi = 6.283185307179586;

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
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

float LayerLength(const SoundLayer& layer) {
    return layer.m_Delay + layer.m_Attack + layer.m_Decay;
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

void SoundRecipe::Fields(FieldVisitor& f) {
    f("m_Volume", m_Volume);
    f("m_Priority", m_Priority);
    f("m_MinInterval", m_MinInterval);
    f("m_Layers", m_Layers);
}

void SoundRecipe::Validate(ContentErrors& errors) {
    if (!(m_Volume >= 0.0f && m_Volume <= 1.0f)) {
        errors.Add("m_Volume", "must be between 0 and 1");
    }
    if (!(m_MinInterval >= 0.0f && m_MinInterval <= 10.0f)) {
        errors.Add("m_MinInterval", "must be between 0 and 10 seconds");
    }
    if (m_Layers.empty() || m_Layers.size() > static_cast<std::size_t>(kMaxLayers)) {
        errors.Add("m_Layers", "must hold 1 to " + std::to_string(kMaxLayers) + " layers");
    }
    for (std::size_t i = 0; i < m_Layers.size(); ++i) {
        const SoundLayer& layer = m_Layers[i];
        const std::string at = "m_Layers[" + std::to_string(i) + "].";
        if (!(layer.m_Frequency > 0.0f && layer.m_Frequency <= 20000.0f)) {
            errors.Add(at + "m_Frequency", "must be above 0 and at most 20000 Hz");
        }
        if (!(layer.m_FrequencyEnd >= 0.0f && layer.m_FrequencyEnd <= 20000.0f)) {
            errors.Add(at + "m_FrequencyEnd", "must be 0 (no slide) to 20000 Hz");
        }
        if (!(layer.m_Delay >= 0.0f) || !(layer.m_Attack >= 0.0f) || !(layer.m_Decay > 0.0f)) {
            errors.Add(at + "m_Decay", "delay and attack must be 0 or more, decay above 0");
        } else if (!(LayerLength(layer) <= kMaxLength)) {
            errors.Add(at + "m_Decay", "delay + attack + decay must be at most 3 seconds");
        }
        if (!(layer.m_Volume >= 0.0f && layer.m_Volume <= 1.0f)) {
            errors.Add(at + "m_Volume", "must be between 0 and 1");
        }
        if (!(layer.m_LowPass >= 0.0f && layer.m_LowPass <= 20000.0f)) {
            errors.Add(at + "m_LowPass", "must be 0 (off) to 20000 Hz");
        }
    }
}

std::vector<float> SoundRecipe::Render(int sampleRate) const {
    float length = 0.0f;
    for (const SoundLayer& layer : m_Layers) {
        length = std::max(length, std::min(LayerLength(layer), kMaxLength));
    }
    const auto rate = static_cast<double>(sampleRate);
    std::vector<float> out(static_cast<std::size_t>(std::ceil(length * rate)), 0.0f);
    std::uint32_t noise = 0x5eed1234u;
    for (const SoundLayer& layer : m_Layers) {
        const double end = layer.m_FrequencyEnd > 0.0f ? layer.m_FrequencyEnd : layer.m_Frequency;
        const double span = std::max(1e-6, static_cast<double>(layer.m_Attack + layer.m_Decay));
        const double alpha = layer.m_LowPass > 0.0f ? 1.0 - std::exp(-kTwoPi * layer.m_LowPass / rate) : 1.0;
        double phase = 0.0;
        double filtered = 0.0;
        const auto first = static_cast<std::size_t>(layer.m_Delay * rate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = static_cast<double>(i - first) / rate;
            if (t >= span) {
                break;
            }
            // exponential slide reads as a natural pitch bend
            const double freq = layer.m_Frequency * std::pow(end / layer.m_Frequency, t / span);
            double env = t < layer.m_Attack ? t / std::max(1e-6, static_cast<double>(layer.m_Attack))
                                            : 1.0 - (t - layer.m_Attack) / layer.m_Decay;
            env = std::clamp(env, 0.0, 1.0);
            env *= env;  // a quick fall, a soft tail
            const double raw = Wave(layer.m_Wave, phase, noise);
            filtered += alpha * (raw - filtered);
            out[i] += static_cast<float>(filtered * env * layer.m_Volume * m_Volume);
            phase += freq / rate;
        }
    }
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace platform
