/*
 * Collects mixed audio as 16-bit samples in memory and writes them out as a WAV file at the end.
 * Each Capture call appends to the samples, and Finish writes all those gathered so far without
 * changing them.
 */
#include "platform/audio/WavRecorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/Audio.h"

namespace platform {

namespace {

// Bytes go out lowest first, as WAV requires, whatever the machine's own byte order.
void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

WavRecorder::WavRecorder(std::filesystem::path file) : m_File(std::move(file)) {}

void WavRecorder::Capture(Audio& audio, double seconds) {
    m_Owed += seconds * Audio::kSampleRate;
    // The small margin stops rounding from losing a sample: 799.9999999 owed yields 800, and the
    // tiny negative remainder carries over.
    const auto frames = static_cast<int>(std::floor(m_Owed + 1e-6));
    if (frames <= 0) {
        return;
    }
    m_Owed -= frames;
    audio.Render(m_Frame, frames);
    for (float s : m_Frame) {
        // Clamped before scaling, since a value beyond 1 would not fit in 16 bits.
        m_Pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
}

bool WavRecorder::Finish(std::string& error) const {
    std::ofstream out(m_File, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + m_File.string();
        return false;
    }
    const auto bytes = static_cast<std::uint32_t>(m_Pcm.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field: 4 + 24 + 8.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, Audio::kSampleRate);
    Put32(out, Audio::kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (std::int16_t s : m_Pcm) {
        Put16(out, static_cast<std::uint16_t>(s));
    }
    // Flushed so that a failure to write buffered data shows in the check below.
    out.flush();
    if (!out) {
        error = "cannot write " + m_File.string();
        return false;
    }
    return true;
}

}  // namespace platform
