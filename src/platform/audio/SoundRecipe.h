#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundLayer.h"
#include "platform/content/DataAsset.h"

namespace platform {

// A sound asset: either layers synthesised once at load, deterministic for the same recipe (the noise
// has a fixed seed), or a sound file of the content folder (m_File, WAV or OGG) decoded at load. Either
// way it has the volume, priority and throttle below; the mixer plays the rendered samples.
class SoundRecipe final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) override;
    // Decodes m_File, reporting a file the game cannot play against m_File.
    void Loaded(Resources& resources) override;

    // Mono samples in -1..1 at `sampleRate`.
    std::vector<float> Render(int sampleRate) const;

    float m_Volume = 1.0f;        // 0..1, over every layer
    int m_Priority = 0;           // a busier moment keeps the higher priorities
    float m_MinInterval = 0.05f;  // s between two starts of this sound
    std::vector<SoundLayer> m_Layers;
    std::string m_File;  // "Sounds/horn.ogg": the sound is this file (then it has no layers)

    // The decoded m_File; nothing for a recipe of layers or a file that could not be decoded.
    const std::optional<SoundFile>& file() const { return m_Decoded; }

    static constexpr int kMaxLayers = 4;

private:
    std::optional<SoundFile> m_Decoded;
};

}  // namespace platform
