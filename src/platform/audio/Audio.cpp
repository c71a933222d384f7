/*
 * Turns sound recipes and music loops into sample buffers, caches them by the object's address and
 * hands them to one mixer as shared pointers. Play and PlayMusic synthesise first and take the
 * device lock afterwards, so the audio thread is not held up by a render. Volume, ducking and
 * focus changes also go through Locked, while Render calls the mixer without a lock.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

Audio::Audio() = default;

Audio::~Audio() = default;

void Audio::OpenDevice() {
    if (!m_Device) {
        // A device that failed to open still fills m_Device, so a further call does not retry
        // until CloseDevice has run.
        m_Device = std::make_unique<AudioDevice>(m_Mixer);
    }
}

void Audio::CloseDevice() {
    m_Device.reset();
}

std::shared_ptr<const std::vector<float>> Audio::Samples(const SoundRecipe& recipe) {
    auto& samples = m_Rendered[&recipe];
    if (!samples) {
        samples = std::make_shared<const std::vector<float>>(recipe.Render(kSampleRate));
        m_Ids[&recipe] = m_NextId++;
    }
    return samples;
}

void Audio::Prepare(const SoundRecipe& recipe) {
    Samples(recipe);
}

bool Audio::Play(const SoundRecipe& recipe, float pitch) {
    auto samples = Samples(recipe);
    // Read after Samples, which assigns the id; looked up earlier, a new recipe would get an
    // inserted 0.
    const int id = m_Ids[&recipe];
    bool started = false;
    Locked([&](AudioMixer& mixer) {
        // Moving from a captured reference works because Locked runs the change before it returns.
        started = mixer.Play(std::move(samples), id, recipe.m_Priority, recipe.m_MinInterval, 1.0f, pitch);
    });
    return started;
}

void Audio::PlayMusic(const MusicLoop* loop, float fadeSeconds) {
    std::shared_ptr<const std::vector<float>> samples;
    if (loop != nullptr) {
        auto& rendered = m_Loops[loop];
        if (!rendered) {
            rendered = std::make_shared<const std::vector<float>>(loop->Render(kSampleRate));
        }
        samples = rendered;
    }
    Locked([&](AudioMixer& mixer) { mixer.PlayMusic(std::move(samples), fadeSeconds); });
}

void Audio::Duck(float level, float seconds) {
    Locked([=](AudioMixer& mixer) { mixer.Duck(level, seconds); });
}

void Audio::SetFocused(bool focused) {
    Locked([focused](AudioMixer& mixer) { mixer.SetMuted(!focused); });
}

void Audio::Render(std::vector<float>& out, int frames) {
    out.resize(static_cast<std::size_t>(frames));
    m_Mixer.Mix(out.data(), frames);
}

void Audio::SetMasterVolume(float volume) {
    Locked([volume](AudioMixer& mixer) { mixer.SetMasterVolume(volume); });
}

void Audio::SetEffectsVolume(float volume) {
    Locked([volume](AudioMixer& mixer) { mixer.SetEffectsVolume(volume); });
}

void Audio::SetMusicVolume(float volume) {
    Locked([volume](AudioMixer& mixer) { mixer.SetMusicVolume(volume); });
}

void Audio::Locked(const std::function<void(AudioMixer&)>& change) {
    if (m_Device) {
        m_Device->Lock();
    }
    change(m_Mixer);
    if (m_Device) {
        m_Device->Unlock();
    }
}

}  // namespace platform
