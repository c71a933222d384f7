/*
 * Exercises the sound path in stages: a recipe is validated and rendered to float samples, a mixer
 * starts those samples as voices and sums them, and an audio front end feeds a recorder that
 * writes a WAV file. No sound card is needed, because the tests pull samples themselves through
 * Mix or Capture. Time therefore moves only as samples are pulled, so the order of Play and Mix
 * calls decides where a sound lands and whether its repeat interval has passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavRecorder.h"
#include "platform/content/ContentErrors.h"
#include "platform/services/Logger.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// Divides evenly by 60, giving 800 samples per video frame, so frame positions in the offline
// render are exact.
constexpr int kRate = 48000;

// The layers overlap instead of following one another, so the longer one sets the length: 0.004 +
// 0.12 = 0.124 s, or 5952 samples at 48000, while the noise ends after 0.031 s.
std::unique_ptr<SoundRecipe> Pluck() {
    auto r = std::make_unique<SoundRecipe>();
    r->m_Layers.push_back({SoundWave::Triangle, 660.0f, 990.0f, 0.0f, 0.004f, 0.12f, 0.6f, 4000.0f});
    r->m_Layers.push_back({SoundWave::Noise, 1000.0f, 0.0f, 0.0f, 0.001f, 0.03f, 0.2f, 2500.0f});
    return r;
}

// Accumulates in double to limit rounding over long buffers; an empty buffer yields 0 instead of
// dividing by zero.
double Rms(const float* s, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

TEST(AudioTest, RecipeRendersTheSameAudibleSamplesEachTime) {
    const auto recipe = Pluck();
    const std::vector<float> a = recipe->Render(kRate);
    EXPECT_EQ(a, recipe->Render(kRate));
    EXPECT_NEAR(static_cast<double>(a.size()), 0.124 * kRate, 2.0);
    EXPECT_GT(Rms(a.data(), a.size()), 0.05);
    for (float s : a) {
        ASSERT_LE(std::fabs(s), 1.0f);
    }
}

TEST(AudioTest, BadRecipeNamesTheField) {
    struct Case {
        void (*spoil)(SoundRecipe&);
        const char* field;
    };
    // Each case spoils one field of a fresh recipe. Decay is tried at both ends, zero and too
    // long, and NAN is there because ordinary range comparisons with it are false, so a plain
    // below-or-above test would let it through.
    const Case cases[] = {
        {[](SoundRecipe& r) { r.m_Layers.clear(); }, "m_Layers"},
        {[](SoundRecipe& r) { r.m_Layers[0].m_Frequency = -1.0f; }, "m_Layers[0].m_Frequency"},
        {[](SoundRecipe& r) { r.m_Layers[1].m_Decay = 0.0f; }, "m_Layers[1].m_Decay"},
        {[](SoundRecipe& r) { r.m_Layers[0].m_Decay = 9.0f; }, "m_Layers[0].m_Decay"},
        {[](SoundRecipe& r) { r.m_Volume = 2.0f; }, "m_Volume"},
        {[](SoundRecipe& r) { r.m_Layers[1].m_LowPass = NAN; }, "m_Layers[1].m_LowPass"},
    };
    for (const Case& c : cases) {
        const auto recipe = Pluck();
        c.spoil(*recipe);
        ContentErrors errors;
        // The scope supplies the path that prefixes the messages, so it has to be alive while
        // Validate runs.
        const ContentErrors::FileScope file(errors, "content/Sounds/pop.json");
        recipe->Validate(errors);
        ASSERT_EQ(errors.size(), 1u) << c.field;
        // rfind with position 0 can match only at the start, which makes this a starts-with test.
        EXPECT_EQ(errors.lines()[0].rfind(std::string("content/Sounds/pop.json: ") + c.field + ":", 0), 0u)
            << errors.lines()[0];
    }
    ContentErrors clean;
    Pluck()->Validate(clean);
    EXPECT_TRUE(clean.empty());
}

TEST(AudioTest, BurstOfHitsIsThrottledAndNeverClips) {
    auto hit = std::make_shared<const std::vector<float>>(Pluck()->Render(kRate));
    AudioMixer mixer(kRate);
    int started = 0;
    // Nothing is mixed between these calls, so no mixer time passes and the 0.05 s interval blocks
    // the 39 repeats.
    for (int i = 0; i < 40; ++i) {
        started += mixer.Play(hit, 1, 0, 0.05f) ? 1 : 0;
    }
    EXPECT_EQ(started, 1);  // one sound's throttle
    for (int i = 0; i < 40; ++i) {
        mixer.Play(hit, 100 + i, 0, 0.0f);  // 40 different sounds at once
    }
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoices);
    // 2048 samples is shorter than the 5952-sample hit, so no voice runs out before the loudness
    // check.
    std::vector<float> out(2048);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    for (float s : out) {
        ASSERT_LT(std::fabs(s), 1.0f);
    }
    EXPECT_GT(Rms(out.data(), out.size()), 0.1);
    // once the interval has passed the same sound plays again
    AudioMixer later(kRate);
    later.Play(hit, 1, 0, 0.05f);
    // 0.05 s is 2400 samples, less than the hit's length, so the second Play succeeds while the
    // first voice is still sounding: the interval counts from the start, not the end.
    std::vector<float> gap(static_cast<std::size_t>(0.05 * kRate));
    later.Mix(gap.data(), static_cast<int>(gap.size()));
    EXPECT_TRUE(later.Play(hit, 1, 0, 0.05f));
}

TEST(AudioTest, FullVoicesGiveWayOnlyToHigherPriority) {
    auto s = std::make_shared<const std::vector<float>>(Pluck()->Render(kRate));
    AudioMixer mixer(kRate);
    for (int i = 0; i < AudioMixer::kVoices; ++i) {
        ASSERT_TRUE(mixer.Play(s, i, 5, 0.0f));
    }
    // With all voices held at priority 5, priority 1 is refused and 9 replaces a voice, leaving
    // the count unchanged.
    EXPECT_FALSE(mixer.Play(s, 50, 1, 0.0f));
    EXPECT_TRUE(mixer.Play(s, 51, 9, 0.0f));
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoices);
}

TEST(AudioTest, SoundStartsOnItsFrameInAnOfflineRender) {
    auto s = std::make_shared<const std::vector<float>>(Pluck()->Render(kRate));
    AudioMixer mixer(kRate);
    const int perFrame = kRate / 60;
    std::vector<float> mix;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 10) {
            // Play comes before this frame's Mix, so the sound begins at sample 10 * 800 = 8000;
            // the other way round it would be a frame late.
            mixer.Play(s, 1, 0, 0.0f);
        }
        std::vector<float> out(static_cast<std::size_t>(perFrame));
        mixer.Mix(out.data(), perFrame);
        mix.insert(mix.end(), out.begin(), out.end());
    }
    const std::size_t at = 10u * static_cast<std::size_t>(perFrame);
    EXPECT_EQ(Rms(mix.data(), at), 0.0);
    EXPECT_GT(Rms(mix.data() + at, static_cast<std::size_t>(perFrame)), 0.05);
}

TEST(AudioTest, NoDeviceIsOneWarningAndSilence) {
    Logger log(LoggerOptions{.console = false});
    Logger::SetCurrent(&log);
    const test::ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer(kRate);
    AudioDevice device(mixer);
    EXPECT_FALSE(device.open());
    // Locking must also work on a device that failed to open, and must not log a second warning.
    device.Lock();
    device.Unlock();
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, Logger::Level::Warning);
    EXPECT_TRUE(log.Contains("no sound device"));
}

TEST(AudioTest, RecordedFramesHoldTheSoundFromItsFrameOn) {
    const test::TempDir dir;
    const auto recipe = Pluck();
    Audio audio;
    WavRecorder recorder(dir.path() / "m.wav");
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 30) {
            audio.Play(*recipe);
        }
        recorder.Capture(audio, 1.0 / 60.0);
    }
    EXPECT_EQ(recorder.samples(), static_cast<std::size_t>(Audio::kSampleRate));
    std::string error;
    ASSERT_TRUE(recorder.Finish(error)) << error;
    std::ifstream in(dir.path() / "m.wav", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 2u * Audio::kSampleRate);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    // Joins two little-endian bytes after the 44-byte header. The unsigned casts stop a low byte
    // of 0x80 or more from sign-extending over the high byte; FF FF becomes 65535, then -1 as 16
    // bits.
    const auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                         (static_cast<unsigned char>(bytes[45 + 2 * i]) << 8));
    };
    const std::size_t at = Audio::kSampleRate / 2;
    int before = 0;
    int after = 0;
    for (std::size_t i = 0; i < at; ++i) {
        before = std::max(before, std::abs(static_cast<int>(sample(i))));
    }
    for (std::size_t i = at; i < at + 2400; ++i) {
        after = std::max(after, std::abs(static_cast<int>(sample(i))));
    }
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 3000);
    // The missing directory is reported by Finish, not the constructor, and the message has to
    // name the file.
    WavRecorder bad(dir.path() / "no" / "such" / "m.wav");
    EXPECT_FALSE(bad.Finish(error));
    EXPECT_NE(error.find("m.wav"), std::string::npos);
}

}  // namespace
}  // namespace platform
