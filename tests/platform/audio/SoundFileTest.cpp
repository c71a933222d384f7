/*
 * Follows sound files from raw bytes to audible output, and checks what is said when the bytes are
 * bad. WAV data is built in memory and the OGG comes from a fixture; both are either written to a
 * temporary content folder or given straight to the decoder. Good files are loaded through
 * recipes, rendered and played, then judged by level and pitch rather than by exact samples. Bad
 * ones are tried on the decoder alone and again through the check of a whole content folder, where
 * each must be named in one line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/Resources.h"
#include "support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = Audio::kSampleRate;

// Appends the low `bytes` bytes of the value, lowest first, as WAV fields are stored: 22050
// (0x5622) in two bytes becomes 22 56.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A WAV file of `data` under a fmt chunk of the given encoding (1: PCM).
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: the 44 bytes of headers less 8 make
    // 36, plus the data.
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, static_cast<std::uint32_t>(format), 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes a second, then bytes a frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
    Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

// 16-bit stereo at 22.05 kHz: a 1 kHz sine at half scale on the left, silence on the right.
std::string BeepWav(double seconds) {
    constexpr int rate = 22050;
    std::string data;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const double s = 0.5 * std::sin(2.0 * M_PI * 1000.0 * i / rate);
        // Widening a negative sample extends its sign, and Put keeps the low two bytes, so -1 is
        // stored as ff ff.
        Put(data, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * 32767.0))), 2);
        Put(data, 0, 2);
    }
    return Wav(1, 2, rate, 16, data);
}

std::string ToneOgg() {
    return test::ReadFile(fs::path(RR_SOURCE_DIR) / "tests" / "fixtures" / "sound" / "tone.ogg");
}

// Takes a pointer so that a window can start inside a mix; the caller must make sure n samples
// follow it.
double Rms(const float* s, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

// Rising zero crossings a second: the pitch, which shows the rate was converted right.
double Pitch(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // Each sample is compared with the one before it, so counting starts at from + 1. 100 rises in
    // a tenth of a second give 1000 Hz.
    int rising = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        rising += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    }
    return rising * static_cast<double>(kRate) / static_cast<double>(to - from);
}

// The folder must exist before the stream opens. The stream is a temporary, so the file is closed
// and complete when this returns.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SoundFileTest, WavAndOggAssetsPlayThroughTheMixerAtItsRate) {
    const test::TempDir dir;
    Write(dir / "Sounds/tone.ogg", ToneOgg());
    Write(dir / "Sounds/beep.wav", BeepWav(0.25));
    Write(dir / "Sounds/tone.json",
          R"({"type": "SoundRecipe", "m_File": "Sounds/tone.ogg", "m_Volume": 0.8})");
    // This path has a leading "@" and the other recipe's has none; both must find their file.
    Write(dir / "Sounds/beep.json",
          R"({"type": "SoundRecipe", "m_File": "@Sounds/beep.wav", "m_Priority": 2})");
    Resources resources(dir.path());
    const SoundRecipe* tone = resources.Load<SoundRecipe>("Sounds/tone");
    const SoundRecipe* beep = resources.Load<SoundRecipe>("Sounds/beep");
    ASSERT_TRUE(resources.errors().empty()) << resources.errors().lines()[0];
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(beep, nullptr);
    // The decoded file keeps its own rate; Render is asked for the output rate.
    EXPECT_EQ(tone->file()->sampleRate(), 44100);
    EXPECT_EQ(beep->file()->sampleRate(), 22050);

    struct Expect {
        const SoundRecipe* sound;
        double seconds, rms, pitch;
    };
    // The tone is the same in both channels; the beep only in one, so its mono is at half level.
    for (const Expect& e : {Expect{tone, 0.4, 0.5 * 0.8 / std::sqrt(2.0), 440.0},
                            Expect{beep, 0.25, 0.25 / std::sqrt(2.0), 1000.0}}) {
        const std::vector<float> samples = e.sound->Render(kRate);
        EXPECT_NEAR(static_cast<double>(samples.size()), e.seconds * kRate, 0.01 * e.seconds * kRate);
        EXPECT_NEAR(Rms(samples.data(), samples.size()), e.rms, 0.1 * e.rms);
        EXPECT_NEAR(Pitch(samples, 0, samples.size()), e.pitch, 0.02 * e.pitch);

        // Through the mixer: heard from its start for its length, then silence.
        Audio audio;
        // A new Audio for each sound keeps one from being heard in the other's silence check.
        ASSERT_TRUE(audio.Play(*e.sound));
        std::vector<float> mix;
        audio.Render(mix, kRate);
        const auto end = static_cast<std::size_t>(e.seconds * kRate);
        EXPECT_GT(Rms(mix.data(), 4800), 0.5 * e.rms);
        EXPECT_GT(Rms(mix.data() + end - 4800, 4800), 0.5 * e.rms);
        // Starts 480 samples after the nominal end, since the converted length may be off by a
        // little.
        EXPECT_LT(Rms(mix.data() + end + 480, 4800), 1e-4);
        EXPECT_NEAR(Pitch(mix, 0, end), e.pitch, 0.02 * e.pitch);
    }
}

TEST(SoundFileTest, BadFilesGiveOneLineAndNeverCrash) {
    const std::string ogg = ToneOgg();
    const std::string wav = BeepWav(0.1);
    std::string garbage;
    // A fixed seed gives the same bytes on every run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    for (std::uint32_t x = 12345, i = 0; i < 4000; ++i) {
        x = x * 1664525u + 1013904223u;
        garbage.push_back(static_cast<char>(x >> 24));
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The name's extension picks the format, so good OGG bytes fail as .mp3 and a good WAV fails
    // as .ogg. In the length case, 8-bit mono at 8000 Hz is one byte a sample, so 8000 * 31 bytes
    // last 31.0 s.
    const std::vector<Case> cases = {
        {"x.wav", "", "is not a WAV file"},
        {"x.wav", wav.substr(0, 30), "is not a WAV file"},
        {"x.wav", garbage, "is not a WAV file"},
        {"x.wav", wav.substr(0, wav.size() - 101), "is truncated"},
        {"x.wav", "RIFF" + garbage, "is not a WAV file"},
        {"x.wav", Wav(0x55, 1, 44100, 16, std::string(4000, '\x11')), "is not a WAV file"},  // MP3 inside
        {"x.wav", Wav(1, 1, 2000, 16, std::string(4000, '\x11')), "channels at 2000 Hz"},
        {"x.wav", Wav(1, 2, 44100, 16, std::string(8000, '\0')), "is silent"},
        {"x.wav", Wav(1, 1, 8000, 8, std::string(8000 * 31, '\xf0')), "is 31.0 s long"},
        {"x.ogg", "", "is empty"},
        {"x.ogg", garbage, "is not an OGG file"},
        {"x.ogg", ogg.substr(0, ogg.size() / 2), "is truncated"},
        {"x.ogg", ogg.substr(0, ogg.size() - 1), "is truncated"},
        {"x.ogg", wav, "is not an OGG file"},
        {"x.mp3", ogg, "use .wav or .ogg"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundFile::Decode(c.name, c.bytes, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }

    // Every cut of both good files, and bytes spoiled through them: an error line or a sound no longer
    // than the file, never a crash or a hang (the sanitizers watch the decoders).
    for (const auto& [name, good] : {std::pair{"x.ogg", ogg}, std::pair{"x.wav", wav}}) {
        std::string whole;
        const auto full = SoundFile::Decode(name, good, whole);
        ASSERT_TRUE(full) << whole;
        // Begins with an empty file. 37 is one more than a multiple of 4, so the cuts fall at each
        // offset within the WAV's 4-byte frames.
        for (std::size_t cut = 0; cut < good.size(); cut += 37) {
            std::string error;
            const auto part = SoundFile::Decode(name, good.substr(0, cut), error);
            EXPECT_TRUE(part ? part->samples().size() <= full->samples().size() : !error.empty()) << cut;
        }
        for (std::size_t at = 0; at < good.size(); at += 29) {
            std::string spoiled = good;
            // Overwrites up to 8 bytes, stopping at the end so that the file keeps its length.
            for (std::size_t i = at; i < std::min(good.size(), at + 8); ++i) {
                spoiled[i] = garbage[i % garbage.size()];
            }
            std::string error;
            const auto part = SoundFile::Decode(name, spoiled, error);
            // The bound is the general limit, not the good file's length: spoiled header bytes can
            // change the rate and so the duration.
            EXPECT_TRUE(part ? part->seconds() <= SoundFile::kMaxSeconds : !error.empty()) << at;
        }
    }
}

TEST(SoundFileTest, ContentCheckNamesEachBadSoundFile) {
    const test::TempDir dir;
    const std::string ogg = ToneOgg();
    // The control: a good file with a good recipe must add no line to the four expected.
    Write(dir / "Sounds/good.ogg", ogg);
    Write(dir / "Sounds/good.json", R"({"type": "SoundRecipe", "m_File": "Sounds/good.ogg"})");
    Write(dir / "Sounds/cut.ogg", ogg.substr(0, 3000));
    Write(dir / "Sounds/cut.json", R"({"type": "SoundRecipe", "m_File": "Sounds/cut.ogg"})");
    Write(dir / "Sounds/gone.json", R"({"type": "SoundRecipe", "m_File": "Sounds/gone.wav"})");
    Write(dir / "Sounds/both.json", R"({"type": "SoundRecipe", "m_File": "Sounds/good.ogg",
        "m_Layers": [{"m_Wave": "Sine"}]})");
    // No recipe names this file, yet it must be reported, under its own path instead of a recipe's
    // field.
    Write(dir / "Sounds/loose.wav", Wav(1, 1, 44100, 16, std::string(2000, '\0')));
    const ContentErrors errors = CheckContent(dir.path());
    const std::string root = dir.path().filename().string() + "/Sounds/";
    std::vector<std::string> lines;  // the folder has no settings files: their lines are not this test's
    std::copy_if(errors.lines().begin(), errors.lines().end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.starts_with(root); });
    // Sorting makes the indexes below independent of the order in which the folder is walked.
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], root + "both.json: m_Layers: must be empty: the sound is its file, m_File");
    // rfind with position 0 matches only at the start of the line, so whatever follows "is
    // truncated" is left open.
    EXPECT_EQ(lines[1].rfind(root + "cut.json: m_File: " + root + "cut.ogg is truncated", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], root + "gone.json: m_File: cannot read " + root + "gone.wav");
    EXPECT_EQ(lines[3], root + "loose.wav: the sound file is silent (its peak is below -60 dBFS)");
}

}  // namespace
}  // namespace platform
