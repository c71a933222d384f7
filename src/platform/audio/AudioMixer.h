#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Mixes rendered sounds into a stereo-identical mono stream. The same mixer feeds the audio device and
// the offline render, so what a render file holds is what a player hears. A handful of voices: a start
// that finds them all busy takes the quietest-priority voice only if it ranks at least as high. Each sound
// keeps a minimum interval between two starts. Output goes through a soft limit and never clips.
class AudioMixer {
public:
    static constexpr int kVoices = 8;

    explicit AudioMixer(int sampleRate);

    // Starts `samples` (kept alive by the caller's shared pointer) at `pitch` times its speed. `id`
    // names the sound for its throttle. Returns whether a voice took it.
    bool Play(std::shared_ptr<const std::vector<float>> samples, int id, int priority, float minInterval,
              float volume = 1.0f, float pitch = 1.0f);

    // Adds `frames` mono samples to `out` (overwrites it).
    void Mix(float* out, int frames);

    void SetMasterVolume(float volume) { m_Master = volume; }
    void SetEffectsVolume(float volume) { m_Effects = volume; }
    int ActiveVoices() const;
    int sampleRate() const { return m_SampleRate; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        float step = 1.0f;
        float volume = 1.0f;
        int priority = 0;
    };
    struct LastStart {
        int id = 0;
        std::int64_t sample = 0;
    };

    int m_SampleRate;
    std::int64_t m_Clock = 0;  // samples mixed so far
    float m_Master = 1.0f;
    float m_Effects = 1.0f;
    std::array<Voice, kVoices> m_Voices;
    std::vector<LastStart> m_LastStarts;
};

}  // namespace platform
