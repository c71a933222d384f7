#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace platform {

class AudioDevice;
class MusicLoop;
class SoundRecipe;

// A World's sound: one mixer, fed to the sound card once the window opens a device, or rendered frame
// by frame into a file. A World never opens a device by itself, so headless runs and tests stay silent.
class Audio {
public:
    static constexpr int kSampleRate = 48000;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Plays on the sound card from now on; without one, one warning line and silence.
    void OpenDevice();
    // Stops the sound card (before SDL is shut down).
    void CloseDevice();
    // Synthesises the recipe now (it is kept for the World's life), so its first play costs nothing.
    void Prepare(const SoundRecipe& recipe);
    // Starts the recipe at `pitch` times its speed under its throttle and priority.
    bool Play(const SoundRecipe& recipe, float pitch = 1.0f);
    // Loops `loop` on the music stream (synthesised on its first play and kept), crossfading over
    // `fadeSeconds`; the loop already playing goes on; null fades the music out.
    void PlayMusic(const MusicLoop* loop, float fadeSeconds);
    // Lowers the music to `level` for `seconds` (under a big moment).
    void Duck(float level, float seconds);
    // The window's focus: without it the mix fades to silence, and comes back with it.
    void SetFocused(bool focused);
    // The next `frames` samples of the mix, for an offline render (never while a device plays).
    void Render(std::vector<float>& out, int frames);

    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    const AudioMixer& mixer() const { return m_Mixer; }

private:
    std::shared_ptr<const std::vector<float>> Samples(const SoundRecipe& recipe);
    // Runs `change` on the mixer, holding the device's lock while one plays.
    void Locked(const std::function<void(AudioMixer&)>& change);

    AudioMixer m_Mixer{kSampleRate};
    std::unique_ptr<AudioDevice> m_Device;
    std::unordered_map<const SoundRecipe*, std::shared_ptr<const std::vector<float>>> m_Rendered;
    int m_NextId = 1;
    std::unordered_map<const SoundRecipe*, int> m_Ids;
    std::unordered_map<const MusicLoop*, std::shared_ptr<const std::vector<float>>> m_Loops;
};

}  // namespace platform
