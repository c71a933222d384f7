/*
 * Decodes WAV and OGG Vorbis bytes held in memory into mono float samples at the file's own rate,
 * and converts them to another rate on request. Decode picks the reader by the name's ending; each
 * reader first walks the container to report a cut file, then decodes, checks layout and length,
 * and averages the channels. Decode then cleans the samples and refuses empty or silent sound.
 * Failures come back as an empty optional with a text in `error` that starts with a verb, to
 * follow the file's name.
 */
#include "platform/audio/SoundFile.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#define STB_VORBIS_NO_STDIO 1
// Gives declarations only; the decoder's implementation has to be compiled in one other source
// file.
#define STB_VORBIS_HEADER_ONLY 1
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr int kMaxChannels = 8;
// DecodeOgg doubles its memory from 256 KiB up to 64 MiB, which makes at most nine tries.
constexpr std::size_t kArenaStart = std::size_t{256} << 10;
constexpr std::size_t kArenaMax = std::size_t{64} << 20;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string TooLong(double seconds) {
    return "is " + Seconds(seconds) + " s long; a sound lasts " + Seconds(SoundFile::kMaxSeconds) +
           " s at most";
}

std::string BadLayout(int channels, int rate) {
    return "has " + std::to_string(channels) + " channels at " + std::to_string(rate) +
           " Hz; a sound has 1 to " + std::to_string(kMaxChannels) + " channels at " +
           std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " Hz";
}

bool LayoutOk(int channels, int rate) {
    return channels >= 1 && channels <= kMaxChannels && rate >= kMinRate && rate <= kMaxRate;
}

std::size_t MaxFrames(int rate) {
    // The extra frame makes up for the fraction that the cast drops, so a sound of just the
    // allowed length passes.
    return static_cast<std::size_t>(static_cast<double>(SoundFile::kMaxSeconds) * rate) + 1;
}

// Interleaved float frames averaged to one channel.
std::vector<float> Downmix(const float* interleaved, std::size_t frames, int channels) {
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        }
        // Averaging, unlike a plain sum, cannot exceed the loudest channel: 0.8 and 0.4 give 0.6.
        mono[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

std::uint32_t Le32(const unsigned char* p) {
    // Put together byte by byte, so neither the host's byte order nor the alignment of `p`
    // matters.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// SDL plays what there is of a cut data chunk; a file cut short is reported instead. Other faults of the
// layout are left to SDL's reader.
bool WavDataWhole(std::string_view bytes, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        // True here means only that no cut was found; SDL's reader then reports what is wrong with
        // the file.
        return true;
    }
    // Chunks follow the 12-byte RIFF header, each with 8 bytes of name and size. The subtraction
    // cannot wrap, because `pos` never passes `n` when this test runs.
    for (std::size_t pos = 12; n - pos >= 8;) {
        const std::size_t size = Le32(p + pos + 4);
        if (std::memcmp(p + pos, "data", 4) == 0) {
            // Compared with what is left, not added to `pos`, so a huge size in the file cannot
            // overflow the sum.
            if (size > n - pos - 8) {
                error = "is truncated (its sound data holds " + std::to_string(n - pos - 8) + " of " +
                        std::to_string(size) + " bytes)";
                return false;
            }
            return true;
        }
        if (size > n - pos - 8) {
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
        // The pad byte of a last odd chunk may be absent, which puts `pos` one past the end.
        if (pos > n) {
            return true;
        }
    }
    return true;
}

std::optional<std::vector<float>> DecodeWav(std::string_view bytes, int& rate, std::string& error) {
    if (!WavDataWhole(bytes, error)) {
        return std::nullopt;
    }
    // The cast to int relies on the size check in Decode.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav{};  // the file's own layout: sample format, channels, rate
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream to SDL, which closes it whether or not the load succeeds.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length) == nullptr) {
        error = std::string("is not a WAV file the game can read (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    // Comes before the arithmetic below, which divides by the rate and by a frame size built from
    // the channels.
    if (!LayoutOk(wav.channels, wav.freq)) {
        error = BadLayout(wav.channels, wav.freq);
        return std::nullopt;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    // 16-bit stereo has 4 bytes to a frame; a partial frame at the end is dropped by the division.
    const std::size_t frames = length / frameBytes;
    if (frames > MaxFrames(wav.freq)) {
        error = TooLong(static_cast<double>(frames) / wav.freq);
        return std::nullopt;
    }
    // The samples as floats, the channels and rate kept: the downmix and resampling are ours.
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes. SDL returns
    // 0 when nothing needs converting and a negative number on failure.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) <
        0) {
        error = std::string("has a sample format the game cannot convert (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    const std::size_t used = frames * frameBytes;
    // SDL converts in place, so the buffer must hold the input times len_mult, the largest growth
    // on the way.
    std::vector<Uint8> work(used * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, used);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(used);
    // Samples that are already native floats need no conversion and are used as copied.
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("could not be converted (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    rate = wav.freq;
    return Downmix(reinterpret_cast<const float*>(work.data()), frames, wav.channels);
}

// Walks the Ogg pages: the decoder stops quietly at a cut, so a file whose pages do not run whole to
// the one that ends the stream is reported here.
bool OggPagesWhole(std::string_view bytes, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    bool ended = false;
    while (pos < n) {
        const std::size_t left = n - pos;
        // A page starts with a 27-byte header: the mark "OggS", then version 0.
        if (left < 27 || std::memcmp(p + pos, "OggS", 4) != 0 || p[pos + 4] != 0) {
            error =
                pos == 0 ? "is not an OGG file" : "is truncated or corrupt at byte " + std::to_string(pos);
            return false;
        }
        // Overwritten by each page, so the last one decides whether the stream was ended properly.
        ended = (p[pos + 5] & 0x04) != 0;
        const std::size_t segments = p[pos + 26];
        std::size_t body = 0;
        // The table after the header lists segment sizes, and their sum is the body: entries 255
        // and 40 make a page of 27 + 2 + 295 = 324 bytes. The second condition keeps a cut table
        // from being read past the end; the test below then reports it.
        for (std::size_t i = 0; i < segments && 27 + i < left; ++i) {
            body += p[pos + 27 + i];
        }
        if (left < 27 + segments + body) {
            error = "is truncated (its page at byte " + std::to_string(pos) + " runs past the end)";
            return false;
        }
        pos += 27 + segments + body;
    }
    if (!ended) {
        error = pos == 0 ? "is empty" : "is truncated (no page ends the stream)";
        return false;
    }
    return true;
}

std::optional<std::vector<float>> DecodeOgg(std::string_view bytes, int& rate, std::string& error) {
    if (!OggPagesWhole(bytes, error)) {
        return std::nullopt;
    }
    // The decoder works in memory we hand it (it leaks its own on some corrupt headers), grown while it
    // runs out, up to a bound a sound never needs.
    std::vector<char> arena;
    // Declared after the arena that it lives in, as is its owner below, so the decoder is closed
    // before that memory is freed.
    stb_vorbis* vorbis = nullptr;
    int code = VORBIS_outofmem;
    // Only running out of memory leads to another try; any other error code ends the loop. `code`
    // starts with that value to let the first round in.
    for (std::size_t size = kArenaStart; vorbis == nullptr && code == VORBIS_outofmem && size <= kArenaMax;
         size *= 2) {
        // Replacing the arena is fine here, since no decoder was opened in the previous one.
        arena.assign(size, 0);
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &code, &alloc);
    }
    if (vorbis == nullptr) {
        error = code == VORBIS_outofmem
                    ? std::string(
                          "is not an OGG Vorbis stream the game can read (its setup needs too much memory)")
                    : "is not an OGG Vorbis stream the game can read (decoder error " + std::to_string(code) +
                          ")";
        return std::nullopt;
    }
    const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> owned(vorbis, &stb_vorbis_close);
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    rate = static_cast<int>(info.sample_rate);
    if (!LayoutOk(channels, rate)) {
        error = BadLayout(channels, rate);
        return std::nullopt;
    }
    std::vector<float> mono;
    const std::size_t maxFrames = MaxFrames(rate);
    int frameChannels = 0;
    float** output = nullptr;
    // The decoder returns 0 both at the end and on an error, so the error is asked for after the
    // loop. `output` points to its own buffers, which the next call reuses.
    for (int frames = 0; (frames = stb_vorbis_get_frame_float(vorbis, &frameChannels, &output)) > 0;) {
        if (frameChannels != channels) {
            error = "changes its channel count mid-stream";
            return std::nullopt;
        }
        for (int i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) {
                // Each channel has its own array here, unlike the interleaved WAV data, so Downmix
                // does not fit.
                sum += output[c][i];
            }
            mono.push_back(sum / static_cast<float>(channels));
        }
        // Tested after each decoded frame, so an overlong file stops early and does not fill
        // memory.
        if (mono.size() > maxFrames) {
            // The message gives the whole stream's length, not just the part decoded so far.
            error = TooLong(static_cast<double>(stb_vorbis_stream_length_in_samples(vorbis)) / rate);
            return std::nullopt;
        }
    }
    if (const int failure = stb_vorbis_get_error(vorbis); failure != VORBIS__no_error) {
        error = "is corrupt (decoder error " + std::to_string(failure) + ")";
        return std::nullopt;
    }
    return mono;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool SoundFile::IsSoundFile(std::string_view name) {
    // Goes by the name alone and ignores case; the content is not looked at until Decode.
    const std::string lower = Lower(name);
    return lower.ends_with(".wav") || lower.ends_with(".ogg");
}

std::optional<SoundFile> SoundFile::Decode(std::string_view name, std::string_view bytes,
                                           std::string& error) {
    // Both decoders take the byte count as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "is too large to be a sound";
        return std::nullopt;
    }
    const std::string lower = Lower(name);
    int rate = 0;
    std::optional<std::vector<float>> samples;
    if (lower.ends_with(".wav")) {
        samples = DecodeWav(bytes, rate, error);
    } else if (lower.ends_with(".ogg")) {
        samples = DecodeOgg(bytes, rate, error);
    } else {
        error = "is not a sound file the game plays (use .wav or .ogg)";
        return std::nullopt;
    }
    if (!samples) {
        return std::nullopt;
    }
    float peak = 0.0f;
    for (float& s : *samples) {
        // Must precede the clamp, which lets NaN through. An infinity also becomes 0 and not full
        // scale.
        if (!std::isfinite(s)) {
            s = 0.0f;  // a float WAV may hold anything
        }
        s = std::clamp(s, -1.0f, 1.0f);
        peak = std::max(peak, std::fabs(s));
    }
    // Tested before the peak, which is 0 for an empty file and would report it as silent.
    if (samples->empty()) {
        error = "holds no sound";
        return std::nullopt;
    }
    // The peak is that of the mono mix, so stereo channels that cancel out, such as 0.5 and -0.5,
    // count as silent.
    if (peak < kSilentPeak) {
        error = "is silent (its peak is below -60 dBFS)";
        return std::nullopt;
    }
    return SoundFile(std::move(*samples), rate);
}

std::vector<float> SoundFile::Resampled(int sampleRate) const {
    SDL_AudioCVT cvt;
    if (sampleRate == m_SampleRate ||
        SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, m_SampleRate, AUDIO_F32SYS, 1, sampleRate) <= 0) {
        return m_Samples;  // the same rate, or one SDL cannot convert to (then played as it is)
    }
    const std::size_t bytes = m_Samples.size() * sizeof(float);
    // Sized for SDL's in-place conversion: 1000 samples with a len_mult of 2 need room for 2000
    // floats.
    std::vector<float> out((bytes * static_cast<std::size_t>(cvt.len_mult) + sizeof(float) - 1) /
                           sizeof(float));
    std::memcpy(out.data(), m_Samples.data(), bytes);
    cvt.buf = reinterpret_cast<Uint8*>(out.data());
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        // The conversion worked on a copy, so the original samples are still whole.
        return m_Samples;
    }
    // len_cvt is the number of bytes actually produced; the spare room behind them is cut off.
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    return out;
}

}  // namespace platform
