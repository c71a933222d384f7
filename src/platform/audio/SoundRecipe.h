#pragma once

#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/EnumNames.h"

namespace platform {

enum class SoundWave { Sine, Square, Triangle, Saw, Noise };
RR_ENUM_NAMES(SoundWave, Sine, Square, Triangle, Saw, Noise);

// One voice of a recipe: a wave whose pitch slides from m_Frequency to m_FrequencyEnd, shaped by an
// attack then a decay to silence, through an optional one-pole low-pass.
struct SoundLayer {
    void Fields(FieldVisitor& f);

    SoundWave m_Wave = SoundWave::Sine;
    float m_Frequency = 440.0f;   // Hz at the start
    float m_FrequencyEnd = 0.0f;  // Hz at the end (0: no slide)
    float m_Delay = 0.0f;         // s before the layer starts
    float m_Attack = 0.005f;      // s to full volume
    float m_Decay = 0.15f;        // s from full volume to silence
    float m_Volume = 0.5f;        // 0..1
    float m_LowPass = 0.0f;       // cut-off in Hz (0: off)
};

// A sound described as a recipe and synthesised once at load: deterministic for the same recipe (the
// noise has a fixed seed). The mixer plays the rendered samples.
class SoundRecipe final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) override;

    // Mono samples in -1..1 at `sampleRate`.
    std::vector<float> Render(int sampleRate) const;

    float m_Volume = 1.0f;        // 0..1, over every layer
    int m_Priority = 0;           // a busier moment keeps the higher priorities
    float m_MinInterval = 0.05f;  // s between two starts of this sound
    std::vector<SoundLayer> m_Layers;

    static constexpr int kMaxLayers = 4;
    static constexpr float kMaxLength = 3.0f;  // s, delay + attack + decay of any layer
};

}  // namespace platform
