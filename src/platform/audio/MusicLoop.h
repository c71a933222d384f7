#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundLayer.h"
#include "platform/content/DataAsset.h"

namespace platform {

// One line of a loop: an instrument (a sound layer, its m_Frequency the pitch it is written at) and
// one token per step: a note ("C4", "F#3", "Bb2"), "x" for the instrument's own pitch, "." for a rest.
struct MusicTrack {
    void Fields(FieldVisitor& f);

    SoundLayer m_Instrument;
    std::string m_Notes;
};

// A short sequenced pattern, synthesised once by the same layers as the sound recipes and played on
// the mixer's music stream over and over; deterministic for the same content. Notes that ring past
// the end of the pattern carry on into its start, so the loop has no seam.
class MusicLoop final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;
    void Validate(ContentErrors& errors) override;

    // Mono samples in -1..1 at `sampleRate`, exactly one pattern long.
    std::vector<float> Render(int sampleRate) const;
    // Seconds of one pattern.
    float Length() const;
    // The frequency of a step's token: a note's, `own` for "x", none for a rest or a bad token.
    static std::optional<float> StepFrequency(std::string_view token, float own);

    float m_Tempo = 110.0f;  // beats per minute
    int m_StepsPerBeat = 4;
    int m_Steps = 32;       // steps in the pattern, as many tokens in every track
    float m_Volume = 1.0f;  // 0..1, over every track
    std::vector<MusicTrack> m_Tracks;

    static constexpr int kMaxTracks = 6;
    static constexpr float kMaxLength = 20.0f;  // s of one pattern
};

}  // namespace platform
