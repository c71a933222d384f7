/*
 * Opens an SDL output device and feeds it from the mixer as 16-bit mono. The constructor ends
 * either with a running device or with m_Device at 0, in which case Lock and Unlock do nothing.
 * Once started, SDL calls Callback on its own thread, which pulls blocks from the mixer and
 * converts them. SDL holds the device lock during that call, so a caller between Lock and Unlock
 * has the mixer to itself.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/services/Log.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Sound libraries under SDL (ALSA among them) write their own lines to stderr when no card answers; while
// the device opens, stderr goes nowhere, so a machine without sound reads as our one warning line.
class QuietStderr {
public:
    QuietStderr() {
#if !defined(_WIN32)
        // Flushed first, so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        m_Saved = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        // Redirects only when the old descriptor was saved, as it could not be restored otherwise.
        if (m_Saved >= 0 && null >= 0) {
            dup2(null, 2);
        }
        if (null >= 0) {
            close(null);
        }
#endif
    }
    ~QuietStderr() {
#if !defined(_WIN32)
        // Empties the buffer while descriptor 2 is still redirected, so what was buffered
        // meanwhile is dropped too.
        std::fflush(stderr);
        if (m_Saved >= 0) {
            dup2(m_Saved, 2);
            close(m_Saved);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_Saved = -1;
};

}  // namespace

AudioDevice::AudioDevice(AudioMixer& mixer) : m_Mixer(mixer) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // SDL's dummy driver would open successfully, so it is caught here to get the warning.
    if (driver != nullptr && std::string(driver) == "dummy") {
        Log::Warning("Audio: no sound device (SDL_AUDIODRIVER=dummy); playing silently");
        return;
    }
    // Held in an optional so that the redirection can end before a warning is logged.
    std::optional<QuietStderr> quiet(std::in_place);
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            quiet.reset();
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
            return;
        }
        m_OwnsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // With no allowed changes, SDL converts to the hardware's format itself and Callback can rely
    // on 16-bit mono at the mixer's rate.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    quiet.reset();
    if (m_Device == 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        if (m_OwnsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_OwnsSubsystem = false;
        }
        return;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(m_Device, 0);
}

AudioDevice::~AudioDevice() {
    if (m_Device != 0) {
        // Closing stops the callback, so it comes before the audio subsystem is shut down.
        SDL_CloseAudioDevice(m_Device);
    }
    if (m_OwnsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Lock() {
    if (m_Device != 0) {
        SDL_LockAudioDevice(m_Device);
    }
}

void AudioDevice::Unlock() {
    if (m_Device != 0) {
        SDL_UnlockAudioDevice(m_Device);
    }
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    std::array<float, 512> mix{};
    std::array<Sint16, 512> pcm{};
    int frames = bytes / static_cast<int>(sizeof(Sint16));
    // SDL may ask for more than the fixed buffers hold: 2048 bytes are 1024 frames, mixed in two
    // rounds of 512.
    while (frames > 0) {
        const int n = std::min(frames, static_cast<int>(mix.size()));
        device.m_Mixer.Mix(mix.data(), n);
        for (int i = 0; i < n; ++i) {
            pcm[static_cast<std::size_t>(i)] =
                static_cast<Sint16>(std::clamp(mix[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f);
        }
        std::memcpy(stream, pcm.data(), static_cast<std::size_t>(n) * sizeof(Sint16));
        stream += static_cast<std::size_t>(n) * sizeof(Sint16);
        frames -= n;
    }
}

}  // namespace platform
