#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Mixes rendered sounds into a stereo-identical mono stream. The same mixer feeds the audio device and
// the offline render, so what a render file holds is what a player hears. A handful of voices: a start
// that finds them all busy takes the quietest-priority voice only if it ranks at least as high. Each sound
// keeps a minimum interval between two starts. Beside the voices, one music stream loops a pattern; a
// new pattern crossfades from the old one, and a big moment ducks it for a while. The whole mix can be
// faded out and back (a window in the background). Output goes through a soft limit and never clips.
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

    // Loops `loop` on the music stream, crossfading over `fadeSeconds` from what played; the same loop
    // again goes on where it is; null fades the music out.
    void PlayMusic(std::shared_ptr<const std::vector<float>> loop, float fadeSeconds);
    // Lowers the music to `level` (0..1) for `seconds` from now, then lets it come back.
    void Duck(float level, float seconds);
    // Fades the whole mix out (true) or back in (false) over a fraction of a second.
    void SetMuted(bool muted) { m_Muted = muted; }

    void SetMasterVolume(float volume) { m_Master = volume; }
    void SetEffectsVolume(float volume) { m_Effects = volume; }
    void SetMusicVolume(float volume) { m_MusicVolume = volume; }
    int ActiveVoices() const;
    // Sounds started since the mixer was made (throttled and refused starts not counted).
    std::int64_t starts() const { return m_Starts; }
    // The loop the music stream plays (fading in or full), or null.
    const std::vector<float>* music() const { return m_Music[0].samples.get(); }
    // The music's gain from ducking now (1: not ducked).
    float duckGain() const { return m_DuckGain; }
    int sampleRate() const { return m_SampleRate; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        float step = 1.0f;
        float volume = 1.0f;
        int priority = 0;
    };
    struct MusicVoice {
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
        float gain = 0.0f;
        float delta = 0.0f;  // gain change per sample
    };
    struct LastStart {
        int id = 0;
        std::int64_t sample = 0;
    };

    int m_SampleRate;
    std::int64_t m_Clock = 0;  // samples mixed so far
    std::int64_t m_Starts = 0;
    float m_Master = 1.0f;
    float m_Effects = 1.0f;
    float m_MusicVolume = 1.0f;
    std::array<Voice, kVoices> m_Voices;
    std::array<MusicVoice, 2> m_Music;  // the loop playing, and the one fading out under it
    float m_DuckLevel = 1.0f;
    float m_DuckGain = 1.0f;
    std::int64_t m_DuckUntil = 0;
    bool m_Muted = false;
    float m_MuteGain = 1.0f;
    std::vector<LastStart> m_LastStarts;
};

}  // namespace platform
