#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A sound file a designer drops into the content folder (WAV or OGG Vorbis), decoded once to mono
// float samples at its own rate (channels averaged). Bad data gives a one-line error, never a crash.
class SoundFile {
public:
    static constexpr float kMaxSeconds = 30.0f;   // a sound effect longer than this is a mistake
    static constexpr float kSilentPeak = 0.001f;  // -60 dBFS: below it the file is taken as silent

    // Decodes `bytes`, read as the kind `name`'s extension tells (".wav" or ".ogg"). Nothing, with
    // `error` set, when the file is not one the game can play: unsupported kind or encoding, truncated or
    // corrupt data, longer than kMaxSeconds, or silent.
    static std::optional<SoundFile> Decode(std::string_view name, std::string_view bytes, std::string& error);
    // Whether `name` has the extension of a sound file.
    static bool IsSoundFile(std::string_view name);

    // The samples at `sampleRate` (resampled by SDL).
    std::vector<float> Resampled(int sampleRate) const;

    int sampleRate() const { return m_SampleRate; }
    const std::vector<float>& samples() const { return m_Samples; }
    float seconds() const { return static_cast<float>(m_Samples.size()) / static_cast<float>(m_SampleRate); }

private:
    SoundFile(std::vector<float> samples, int sampleRate)
        : m_Samples(std::move(samples)), m_SampleRate(sampleRate) {}

    std::vector<float> m_Samples;
    int m_SampleRate = 0;
};

}  // namespace platform
