/*
 * Checks a step pattern and renders it to one buffer of exactly one pattern's length. Each track's
 * note text is split into tokens, StepFrequency turns a token into hertz, and the track's
 * instrument is rendered at that pitch from the step's start. Validate and Render share the
 * tokeniser and the note parser, so both read a pattern alike. Render also copes with values that
 * Validate rejects, by skipping bad tokens and capping the length.
 */
#include "platform/audio/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/scene/ClassRegistry.h"

namespace platform {

RR_REGISTER_ASSET(MusicLoop);

namespace {

// Splits on runs of whitespace, so extra spaces or line breaks between steps do not count as
// steps.
std::vector<std::string> Tokens(const std::string& notes) {
    std::vector<std::string> tokens;
    std::istringstream in(notes);
    for (std::string token; in >> token;) {
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool IsRest(std::string_view token) {
    return token == ".";
}

}  // namespace

void MusicTrack::Fields(FieldVisitor& f) {
    f("m_Instrument", m_Instrument);
    f("m_Notes", m_Notes);
}

void MusicLoop::Fields(FieldVisitor& f) {
    f("m_Tempo", m_Tempo);
    f("m_StepsPerBeat", m_StepsPerBeat);
    f("m_Steps", m_Steps);
    f("m_Volume", m_Volume);
    f("m_Tracks", m_Tracks);
}

float MusicLoop::Length() const {
    // The negated comparison also catches a NaN tempo. The 0 returned here makes Render give back
    // an empty buffer.
    if (!(m_Tempo > 0.0f) || m_StepsPerBeat <= 0) {
        return 0.0f;
    }
    // The defaults give 32 * 60 / (110 * 4), about 4.36 s.
    return static_cast<float>(m_Steps) * 60.0f / (m_Tempo * static_cast<float>(m_StepsPerBeat));
}

std::optional<float> MusicLoop::StepFrequency(std::string_view token, float own) {
    if (token == "x") {
        return own;
    }
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (token.size() < 2 || token.size() > 3 || token[0] < 'A' || token[0] > 'G') {
        return std::nullopt;
    }
    // The table starts at A, while octaves start at C: A is 9 semitones above the C of its octave.
    int semitone = kSemitones[token[0] - 'A'];
    std::size_t at = 1;
    if (token.size() == 3) {
        if (token[1] == '#') {
            ++semitone;
        } else if (token[1] == 'b') {
            // This may drop to -1, which the sum below carries into the octave beneath: Cb4 comes
            // out as B3.
            --semitone;
        } else {
            return std::nullopt;
        }
        at = 2;
    }
    if (token[at] < '0' || token[at] > '8') {
        return std::nullopt;
    }
    const int octave = token[at] - '0';
    // Semitones from A4: C4 is 0 + 0 - 9 = -9, about 261.6 Hz, and A5 is 12 + 9 - 9 = 12, 880 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

void MusicLoop::Validate(ContentErrors& errors) {
    // Written as a negated range so that NaN fails as well; the length and volume checks do the
    // same.
    if (!(m_Tempo >= 40.0f && m_Tempo <= 240.0f)) {
        errors.Add("m_Tempo", "must be 40 to 240 beats per minute");
    }
    if (m_StepsPerBeat < 1 || m_StepsPerBeat > 8) {
        errors.Add("m_StepsPerBeat", "must be 1 to 8");
    }
    if (m_Steps < 1 || m_Steps > 256) {
        errors.Add("m_Steps", "must be 1 to 256");
    } else if (!(Length() <= kMaxLength)) {
        errors.Add("m_Steps", "the pattern must last at most 20 seconds at this tempo");
    }
    if (!(m_Volume >= 0.0f && m_Volume <= 1.0f)) {
        errors.Add("m_Volume", "must be between 0 and 1");
    }
    if (m_Tracks.empty() || m_Tracks.size() > static_cast<std::size_t>(kMaxTracks)) {
        errors.Add("m_Tracks", "must hold 1 to " + std::to_string(kMaxTracks) + " tracks");
    }
    for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
        const MusicTrack& track = m_Tracks[i];
        const std::string at = "m_Tracks[" + std::to_string(i) + "].";
        track.m_Instrument.Validate(errors, at + "m_Instrument.");
        const std::vector<std::string> tokens = Tokens(track.m_Notes);
        if (static_cast<int>(tokens.size()) != m_Steps) {
            errors.Add(at + "m_Notes", "holds " + std::to_string(tokens.size()) + " steps, the pattern has " +
                                           std::to_string(m_Steps));
        }
        for (std::size_t s = 0; s < tokens.size(); ++s) {
            // The 1.0 merely stands in for the instrument's pitch; all that counts here is whether
            // the token parses.
            if (!IsRest(tokens[s]) && !StepFrequency(tokens[s], 1.0f)) {
                errors.Add(at + "m_Notes", "step " + std::to_string(s + 1) + " " + QuoteText(tokens[s]) +
                                               " is not a note (C4, F#3, Bb2), x or .");
                // One bad token is reported per track, with steps counted from 1.
                break;
            }
        }
    }
}

std::vector<float> MusicLoop::Render(int sampleRate) const {
    const double length = std::min(Length(), kMaxLength);
    std::vector<float> out(static_cast<std::size_t>(std::llround(length * sampleRate)), 0.0f);
    if (out.empty() || m_Steps <= 0) {
        return out;
    }
    // Taken from the capped length, so all the steps still fit when a pattern is too long.
    const double step = length / m_Steps;
    for (std::size_t t = 0; t < m_Tracks.size(); ++t) {
        const MusicTrack& track = m_Tracks[t];
        const SoundLayer& instrument = track.m_Instrument;
        // Each track starts from a fixed value of its own, which keeps renders repeatable.
        std::uint32_t noise = 0x5eed1234u + static_cast<std::uint32_t>(t);
        const std::vector<std::string> tokens = Tokens(track.m_Notes);
        for (std::size_t s = 0; s < tokens.size() && s < static_cast<std::size_t>(m_Steps); ++s) {
            // The instrument's frequency is the divisor of the pitch ratio below, so it must be
            // above zero.
            if (IsRest(tokens[s]) || !(instrument.m_Frequency > 0.0f)) {
                continue;
            }
            const std::optional<float> hz = StepFrequency(tokens[s], instrument.m_Frequency);
            if (!hz) {
                continue;
            }
            // Each start is rounded from the pattern's beginning, so errors do not add up: with
            // the defaults at 48000 Hz a step is 6545.45 samples, and steps 1 and 2 start at 6545
            // and 13091.
            const auto start =
                static_cast<std::size_t>(std::llround(static_cast<double>(s) * step * sampleRate));
            // The ratio transposes the instrument: written at 440 Hz, it plays A5 at 2 and "x" at
            // 1.
            instrument.RenderInto(out, start, sampleRate, *hz / instrument.m_Frequency, m_Volume, true,
                                  std::min(SoundLayer::kMaxLength, static_cast<float>(length)), noise);
        }
    }
    // The tracks share one buffer, so the limit is applied once, after the last of them.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace platform
