#pragma once

#include <vector>

#include "platform/audio/SoundLayer.h"
#include "platform/content/DataAsset.h"

namespace platform {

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
};

}  // namespace platform
