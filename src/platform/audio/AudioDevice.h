#pragma once

#include <cstdint>

namespace platform {

class AudioMixer;

// The sound card, fed by an AudioMixer from SDL's audio thread. Without a device (a server, a container,
// SDL_AUDIODRIVER=dummy, any failure to open) it writes one warning line and stays silent: the game runs
// on, and callers lock and play as usual.
class AudioDevice {
public:
    // `mixer` outlives the device.
    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return m_Device != 0; }
    // Hold while touching the mixer from the game thread.
    void Lock();
    void Unlock();

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& m_Mixer;
    std::uint32_t m_Device = 0;
    bool m_OwnsSubsystem = false;
};

}  // namespace platform
