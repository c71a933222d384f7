/*
 * Sums up to eight effect voices and two music slots into one mono block, then applies the mute
 * fade and a soft limit. Play, PlayMusic and Duck only change state, which Mix turns into sound on
 * its next call. Time is m_Clock, a sample count that moves only in Mix, so throttles and ducks
 * follow the mixed output and not the wall clock. The class takes no lock itself; callers keep Mix
 * apart from the other calls.
 */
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
    // An interval of 0.05 s at 48000 Hz is 2400 samples. Two starts of one id between two Mix
    // calls see the same clock, so any interval of at least one sample refuses the second.
    const auto interval = static_cast<std::int64_t>(minInterval * static_cast<float>(m_SampleRate));
    if (last != m_LastStarts.end() && m_Clock - last->sample < interval) {
        return false;
    }
    Voice* target = nullptr;
    // A free voice ends the search at once. Otherwise the candidate is the lowest priority and,
    // among equals, the one furthest into its samples.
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
    // An equal priority is replaced; only a higher one refuses the new sound.
    if (target->samples && target->priority > priority) {
        return false;
    }
    *target = Voice{std::move(samples), 0.0, std::clamp(pitch, 0.25f, 4.0f), volume, priority};
    ++m_Starts;
    // Reached only by sounds that got a voice, so a refused start does not restart the throttle.
    if (last == m_LastStarts.end()) {
        m_LastStarts.push_back({id, m_Clock});
    } else {
        last->sample = m_Clock;
    }
    return true;
}

void AudioMixer::PlayMusic(std::shared_ptr<const std::vector<float>> loop, float fadeSeconds) {
    // An empty loop counts as null; Mix takes the position modulo the loop's size, which must not
    // be zero.
    if (loop && loop->empty()) {
        loop.reset();
    }
    MusicVoice& current = m_Music[0];
    if (loop && current.samples == loop) {
        current.delta = std::fabs(current.delta);  // a fade-out of the same loop turns back
        return;
    }
    // At least one sample, so a fade of 0 seconds does not divide by zero.
    const float fade = std::max(1.0f, fadeSeconds * static_cast<float>(m_SampleRate));
    if (current.samples) {
        // The old loop fades from its present gain, so one at 0.5 is gone after half the fade. A
        // loop still fading out in this slot is cut off.
        m_Music[1] = current;
        m_Music[1].delta = -1.0f / fade;
    }
    current = MusicVoice{std::move(loop), 0, 0.0f, 1.0f / fade};
    if (!current.samples) {
        current = MusicVoice{};
    }
}

void AudioMixer::Duck(float level, float seconds) {
    m_DuckLevel = std::clamp(level, 0.0f, 1.0f);
    // The newest level wins but the end only moves later: 0.3 for 2 s followed at once by 0.6 for
    // 1 s gives 0.6 for 2 s.
    m_DuckUntil = std::max(m_DuckUntil, m_Clock + static_cast<std::int64_t>(seconds * m_SampleRate));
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
            // Interpolation needs the following sample, so a voice ends when its position reaches
            // the last one.
            if (at + 1 >= s.size()) {
                v.samples.reset();
                break;
            }
            const auto frac = static_cast<float>(v.position - static_cast<double>(at));
            // At position 10.25 this is sample 10 plus a quarter of the way to sample 11.
            out[i] += (s[at] + (s[at + 1] - s[at]) * frac) * gain;
            v.position += v.step;
        }
    }
    const float rate = static_cast<float>(m_SampleRate);
    const float duckDown = 1.0f / (0.08f * rate);  // under a stinger in 80 ms
    const float duckUp = 1.0f / (0.8f * rate);     // back over most of a second
    const float muteStep = 1.0f / (0.2f * rate);
    for (int i = 0; i < frames; ++i) {
        const float target = m_Clock + i < m_DuckUntil ? m_DuckLevel : 1.0f;
        // Moves in a straight line and stops at the target; ducking from 1 to 0.5 takes half of
        // the full 80 ms.
        m_DuckGain = m_DuckGain > target ? std::max(target, m_DuckGain - duckDown)
                                         : std::min(target, m_DuckGain + duckUp);
        const float music = m_Master * m_MusicVolume * m_DuckGain;
        for (MusicVoice& m : m_Music) {
            if (!m.samples) {
                continue;
            }
            out[i] += (*m.samples)[m.position] * m.gain * music;
            m.position = (m.position + 1) % m.samples->size();
            m.gain = std::clamp(m.gain + m.delta, 0.0f, 1.0f);
            if (m.gain <= 0.0f && m.delta < 0.0f) {
                m = MusicVoice{};
            }
        }
        // Muting scales the finished sum, so voices and music keep advancing while nothing is
        // heard.
        m_MuteGain = m_Muted ? std::max(0.0f, m_MuteGain - muteStep) : std::min(1.0f, m_MuteGain + muteStep);
        out[i] *= m_MuteGain;
    }
    for (int i = 0; i < frames; ++i) {
        // linear below 0.5, then a knee of the same slope that approaches 1 and never reaches it
        const float x = out[i];
        const float a = std::fabs(x);
        // An input of 1.0 becomes 0.75 and 2.0 becomes 0.875.
        out[i] = a <= 0.5f ? x : std::copysign(0.5f + 0.5f * (a - 0.5f) / a, x);
    }
    // Advanced after the loops, because the duck test above counts from the block's first sample.
    m_Clock += frames;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

}  // namespace platform
