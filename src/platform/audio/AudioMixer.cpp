#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int sampleRate) : m_SampleRate(sampleRate) {}

bool AudioMixer::Play(std::shared_ptr<const std::vector<float>> samples, int id, int priority,
                      float minInterval, float volume, float pitch) {
    if (!samples || samples->empty()) {
        return false;
    }
    auto last = std::find_if(m_LastStarts.begin(), m_LastStarts.end(),
                             [id](const LastStart& s) { return s.id == id; });
    const auto interval = static_cast<std::int64_t>(minInterval * static_cast<float>(m_SampleRate));
    if (last != m_LastStarts.end() && m_Clock - last->sample < interval) {
        return false;
    }
    Voice* target = nullptr;
    for (Voice& v : m_Voices) {
        if (!v.samples) {
            target = &v;
            break;
        }
        if (target == nullptr || v.priority < target->priority ||
            (v.priority == target->priority && v.position > target->position)) {
            target = &v;  // the lowest priority, the oldest of those
        }
    }
    if (target->samples && target->priority > priority) {
        return false;
    }
    *target = Voice{std::move(samples), 0.0, std::clamp(pitch, 0.25f, 4.0f), volume, priority};
    if (last == m_LastStarts.end()) {
        m_LastStarts.push_back({id, m_Clock});
    } else {
        last->sample = m_Clock;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : m_Voices) {
        if (!v.samples) {
            continue;
        }
        const std::vector<float>& s = *v.samples;
        const float gain = v.volume * m_Master * m_Effects;
        for (int i = 0; i < frames; ++i) {
            const auto at = static_cast<std::size_t>(v.position);
            if (at + 1 >= s.size()) {
                v.samples.reset();
                break;
            }
            const auto frac = static_cast<float>(v.position - static_cast<double>(at));
            out[i] += (s[at] + (s[at + 1] - s[at]) * frac) * gain;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames; ++i) {
        // linear below 0.5, then a knee of the same slope that approaches 1 and never reaches it
        const float x = out[i];
        const float a = std::fabs(x);
        out[i] = a <= 0.5f ? x : std::copysign(0.5f + 0.5f * (a - 0.5f) / a, x);
    }
    m_Clock += frames;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

}  // namespace platform
