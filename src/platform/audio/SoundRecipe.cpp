/*
 * Turns a sound asset into mono samples, from its decoded file or by mixing its layers. Loaded
 * must run before Render for a file recipe, since Render only resamples what was decoded there. A
 * named file takes precedence over layers, and Validate reports a recipe that has both.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_ASSET(SoundRecipe);

void SoundRecipe::Fields(FieldVisitor& f) {
    f("m_Volume", m_Volume);
    f("m_Priority", m_Priority);
    f("m_MinInterval", m_MinInterval);
    f("m_Layers", m_Layers);
    f("m_File", m_File);
}

void SoundRecipe::Loaded(Resources& resources) {
    // Cleared first, so a failed or removed file leaves no earlier samples behind.
    m_Decoded.reset();
    if (m_File.empty()) {
        return;
    }
    std::string error;
    if (const std::optional<std::string> bytes = resources.ReadBytes(m_File, error)) {
        m_Decoded = SoundFile::Decode(m_File, *bytes, error);
        if (!m_Decoded) {
            // The decoder's message lacks the file's path, so it is put in front; a read error is
            // passed on as it came.
            error = resources.DisplayPath(m_File) + " " + error;
        }
    }
    if (!m_Decoded) {
        resources.errors().Add("m_File", error);
    }
}

void SoundRecipe::Validate(ContentErrors& errors) {
    if (!(m_Volume >= 0.0f && m_Volume <= 1.0f)) {
        errors.Add("m_Volume", "must be between 0 and 1");
    }
    if (!(m_MinInterval >= 0.0f && m_MinInterval <= 10.0f)) {
        errors.Add("m_MinInterval", "must be between 0 and 10 seconds");
    }
    if (!m_File.empty()) {
        if (!m_Layers.empty()) {
            errors.Add("m_Layers", "must be empty: the sound is its file, m_File");
        }
    } else if (m_Layers.empty() || m_Layers.size() > static_cast<std::size_t>(kMaxLayers)) {
        errors.Add("m_Layers",
                   "must hold 1 to " + std::to_string(kMaxLayers) + " layers, or m_File name a sound file");
    }
    for (std::size_t i = 0; i < m_Layers.size(); ++i) {
        m_Layers[i].Validate(errors, "m_Layers[" + std::to_string(i) + "].");
    }
}

std::vector<float> SoundRecipe::Render(int sampleRate) const {
    if (!m_File.empty()) {
        // A file that could not be decoded renders as an empty buffer.
        std::vector<float> out = m_Decoded ? m_Decoded->Resampled(sampleRate) : std::vector<float>{};
        for (float& s : out) {
            s = std::clamp(s * m_Volume, -1.0f, 1.0f);
        }
        return out;
    }
    float length = 0.0f;
    for (const SoundLayer& layer : m_Layers) {
        // The longest layer sets the length: layers of 0.25 s and 0.5 s at 44100 Hz need 22050
        // samples. The cap matches the cut passed to RenderInto.
        length = std::max(length, std::min(layer.Length(), SoundLayer::kMaxLength));
    }
    std::vector<float> out(static_cast<std::size_t>(std::ceil(length * static_cast<double>(sampleRate))),
                           0.0f);
    // Restarted on every call, then shared by the layers, so repeated renders agree while two
    // noise layers differ.
    std::uint32_t noise = 0x5eed1234u;
    for (const SoundLayer& layer : m_Layers) {
        layer.RenderInto(out, 0, sampleRate, 1.0, m_Volume, false, SoundLayer::kMaxLength, noise);
    }
    // Clamped only once all layers are summed, as two at 0.8 reach 1.6; clamping between layers
    // would distort later sums.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace platform
