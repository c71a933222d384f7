/*
 * Checks step-pattern music first as data and then as sound: tokens become pitches, spoiled
 * patterns become error lines, and a valid pattern renders to one loop of samples. Loop() hands
 * out a fresh valid pattern, so a test can alter its copy without touching another's. Rendered
 * loops go to the mixer as shared, constant sample vectors, and Mix pulls them out again. The last
 * test is one long sequence in which every pull moves the music on, so its steps can't be
 * reordered or resized without shifting what later windows hear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicLoop.h"
#include "platform/content/ContentErrors.h"

namespace platform {
namespace {

constexpr int kRate = 48000;

// Root mean square of the window of n samples at `from`. Samples past the end count as zero,
// because the sum stops there while the divisor stays n, so a window that overruns reads too
// quiet.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + n && i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

// Two beats of eighths at 120 bpm: one second, a bass note on each beat and a bell whose last note rings
// past the end of the pattern.
std::unique_ptr<MusicLoop> Loop() {
    auto loop = std::make_unique<MusicLoop>();
    loop->m_Tempo = 120.0f;
    loop->m_StepsPerBeat = 2;
    loop->m_Steps = 4;
    MusicTrack bass;
    bass.m_Instrument = {SoundWave::Triangle, 110.0f, 0.0f, 0.0f, 0.004f, 0.2f, 0.5f, 800.0f};
    bass.m_Notes = "A2 . E2 .";
    MusicTrack bell;
    // The 0.6 is the ring time the seam test relies on: struck at 0.75 s, the note lasts to 1.35
    // s, so 0.35 s of it belongs to the next pass.
    bell.m_Instrument = {SoundWave::Sine, 440.0f, 0.0f, 0.0f, 0.002f, 0.6f, 0.4f, 0.0f};
    bell.m_Notes = ". . . C#5";
    loop->m_Tracks = {bass, bell};
    return loop;
}

// Advances the mixer by this much time even when the caller drops the result.
std::vector<float> Mix(AudioMixer& mixer, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    return out;
}

TEST(MusicTest, StepTokensAreNotesOwnPitchOrRests) {
    struct Case {
        const char* token;
        float hz;  // 0: no frequency
    };
    // 123 is the own pitch passed in below, so only "x" may return it. A rest gives no frequency,
    // just as a bad token does, and so does C9, which is well formed.
    const Case cases[] = {{"A4", 440.0f}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f},
                          {"x", 123.0f},  {"A0", 27.5f},   {"H4", 0.0f},    {"C9", 0.0f},
                          {"C#", 0.0f},   {"c4", 0.0f},    {"E#x", 0.0f},   {".", 0.0f}};
    for (const Case& c : cases) {
        const auto hz = MusicLoop::StepFrequency(c.token, 123.0f);
        if (c.hz == 0.0f) {
            EXPECT_FALSE(hz.has_value()) << c.token;
        } else {
            ASSERT_TRUE(hz.has_value()) << c.token;
            EXPECT_NEAR(*hz, c.hz, 0.05f) << c.token;
        }
    }
}

TEST(MusicTest, BadPatternIsOneLineNamingTheField) {
    struct Case {
        void (*spoil)(MusicLoop&);
        const char* line;
    };
    // A null line marks the case that reports several errors, where only the first is compared.
    // 200 steps at 2 a beat and 120 bpm last 50 s, over the 20 s limit.
    const Case cases[] = {
        {[](MusicLoop& l) { l.m_Tracks[1].m_Notes = ". . H4 C5"; },
         "content/Music/x.json: m_Tracks[1].m_Notes: step 3 \"H4\" is not a note (C4, F#3, Bb2), x or ."},
        {[](MusicLoop& l) { l.m_Tracks[0].m_Notes = "A2 . E2"; },
         "content/Music/x.json: m_Tracks[0].m_Notes: holds 3 steps, the pattern has 4"},
        {[](MusicLoop& l) { l.m_Tempo = 10.0f; },
         "content/Music/x.json: m_Tempo: must be 40 to 240 beats per minute"},
        {[](MusicLoop& l) { l.m_Steps = 200; }, nullptr},  // every track short, and too long a pattern
        {[](MusicLoop& l) { l.m_Tracks.clear(); }, "content/Music/x.json: m_Tracks: must hold 1 to 6 tracks"},
        {[](MusicLoop& l) { l.m_Tracks[0].m_Instrument.m_Decay = 0.0f; },
         "content/Music/x.json: m_Tracks[0].m_Instrument.m_Decay: delay and attack must be 0 or more, decay "
         "above 0"},
    };
    for (const Case& c : cases) {
        const auto loop = Loop();
        c.spoil(*loop);
        ContentErrors errors;
        // Has to be alive while Validate runs: it puts the file's path at the front of each line.
        const ContentErrors::FileScope file(errors, "content/Music/x.json");
        loop->Validate(errors);
        ASSERT_FALSE(errors.empty());
        if (c.line != nullptr) {
            ASSERT_EQ(errors.size(), 1u) << errors.lines()[0];
            EXPECT_EQ(errors.lines()[0], c.line);
        } else {
            EXPECT_EQ(errors.lines()[0],
                      "content/Music/x.json: m_Steps: the pattern must last at most 20 seconds "
                      "at this tempo");
        }
    }
    ContentErrors clean;
    Loop()->Validate(clean);
    EXPECT_TRUE(clean.empty()) << clean.lines()[0];
}

TEST(MusicTest, LoopIsOnePatternLongTheSameEachTimeAndRingsOverItsSeam) {
    const auto loop = Loop();
    const std::vector<float> a = loop->Render(kRate);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kRate));  // 4 eighths at 120 bpm
    EXPECT_EQ(a, loop->Render(kRate));
    // The bell's last note starts at 0.75 s and rings 0.6 s: its tail sounds over the first bass note.
    auto bellOnly = Loop();
    bellOnly->m_Tracks.erase(bellOnly->m_Tracks.begin());
    const std::vector<float> bell = bellOnly->Render(kRate);
    EXPECT_GT(Rms(bell, 0, kRate / 10), 0.01);
    // From 0.5 to 0.7 s the wrapped tail has ended (at 0.35 s) and the next strike (0.75 s) is
    // still to come, so exact zero is expected.
    EXPECT_EQ(Rms(bell, kRate / 2, kRate / 5), 0.0);
}

TEST(MusicTest, StreamLoopsCrossfadesDucksAndMutes) {
    auto a = std::make_shared<const std::vector<float>>(Loop()->Render(kRate));
    auto other = Loop();
    other->m_Tracks[0].m_Notes = "D2 D3 D2 D3";
    auto b = std::make_shared<const std::vector<float>>(other->Render(kRate));
    AudioMixer mixer(kRate);
    mixer.PlayMusic(a, 0.0f);
    const std::vector<float> first = Mix(mixer, 2.0f);
    // looping: the second second is the first again
    EXPECT_NEAR(Rms(first, kRate, kRate), Rms(first, 0, kRate), 0.02);
    EXPECT_GT(Rms(first, kRate, kRate), 0.03);
    mixer.PlayMusic(a, 1.0f);  // the same loop goes on
    EXPECT_EQ(mixer.music(), a.get());
    mixer.PlayMusic(b, 1.0f);
    EXPECT_EQ(mixer.music(), b.get());
    Mix(mixer, 1.5f);  // the crossfade is over
    // b is 1.5 s in here, half way through its loop, which is why the solo mixer is run for 0.5 s
    // before comparing.
    const std::vector<float> after = Mix(mixer, 1.0f);
    // Only b now: the mix is b at full level, a sample-for-sample match of its own loop.
    std::vector<float> alone(static_cast<std::size_t>(kRate));
    {
        AudioMixer solo(kRate);
        solo.PlayMusic(b, 0.0f);
        Mix(solo, 0.5f);  // b has played 0.5 s of its 1 s loop in the other mixer too (2.5 s in)
        solo.Mix(alone.data(), kRate);
    }
    double diff = 0.0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        diff = std::max(diff, static_cast<double>(std::fabs(after[i] - alone[i])));
    }
    EXPECT_LT(diff, 1e-4);

    // The reference level for the checks below. It spans exactly one loop, so the phase it starts
    // at doesn't change it.
    const double full = Rms(Mix(mixer, 1.0f), 0, kRate);
    mixer.Duck(0.25f, 1.0f);
    const std::vector<float> ducked = Mix(mixer, 1.0f);
    // Leaves out the first 0.2 s, where the gain may still be falling.
    EXPECT_NEAR(Rms(ducked, kRate / 5, kRate * 4 / 5) / full, 0.25, 0.06);
    EXPECT_LT(mixer.duckGain(), 0.3f);
    const std::vector<float> back = Mix(mixer, 2.0f);
    EXPECT_NEAR(Rms(back, kRate, kRate) / full, 1.0, 0.05);

    mixer.SetMuted(true);
    const std::vector<float> muted = Mix(mixer, 1.0f);
    // Only the second half must be exactly zero, which leaves the first for a fade.
    EXPECT_EQ(Rms(muted, kRate / 2, kRate / 2), 0.0);
    mixer.SetMuted(false);
    const std::vector<float> unmuted = Mix(mixer, 1.0f);
    EXPECT_NEAR(Rms(unmuted, 0, kRate) / full, 1.0, 0.15);

    // A null loop fades the music out; 0.6 s of mixing outlasts the 0.5 s fade.
    mixer.PlayMusic(nullptr, 0.5f);
    Mix(mixer, 0.6f);
    EXPECT_EQ(mixer.music(), nullptr);
    EXPECT_EQ(Rms(Mix(mixer, 0.5f), 0, kRate / 2), 0.0);
}

}  // namespace
}  // namespace platform
