#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Audio;

// Renders a World's mix frame by frame, through the same mixer a device would play, and writes it as a
// 16-bit mono WAV file. No device is involved.
class WavRecorder {
public:
    explicit WavRecorder(std::filesystem::path file);

    // The mix of one frame of `seconds` game time (the rounding is carried over, so 60 frames of 1/60 s
    // are exactly one second of samples).
    void Capture(Audio& audio, double seconds);
    // Writes the file; false (with `error` set) when it could not.
    bool Finish(std::string& error) const;

    std::size_t samples() const { return m_Pcm.size(); }
    // What the file will hold, 16-bit mono at Audio::kSampleRate.
    const std::vector<std::int16_t>& pcm() const { return m_Pcm; }

private:
    std::filesystem::path m_File;
    std::vector<std::int16_t> m_Pcm;
    std::vector<float> m_Frame;
    double m_Owed = 0.0;
};

}  // namespace platform
