/*
 * Hands clip and track data to a field visitor and works out how long a clip plays, which the
 * Animator reads each frame to wrap or end it.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"

namespace platform {

void AnimationTrack::Fields(FieldVisitor& f) {
    f("m_Path", m_Path);
    f("m_Property", m_Property);
    f("m_Curve", m_Curve);
}

void AnimationClip::Fields(FieldVisitor& f) {
    f("m_Name", m_Name);
    f("m_Length", m_Length);
    f("m_Loop", m_Loop);
    f("m_Next", m_Next);
    f("m_Tracks", m_Tracks);
}

float AnimationClip::length() const {
    if (m_Length > 0.0f) {
        return m_Length;
    }
    float last = 0.0f;
    for (const AnimationTrack& track : m_Tracks) {
        // Keys are taken to be in time order; tracks ending at 0.5 and 1.25 give 1.25.
        if (!track.m_Curve.keys.empty()) {
            last = std::max(last, track.m_Curve.keys.back().time);
        }
    }
    return last;
}

}  // namespace platform
