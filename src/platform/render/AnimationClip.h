#pragma once

#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Curve.h"

namespace platform {

class FieldVisitor;

// What a track of a clip drives on its node.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationZ,  // degrees
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,   // uniform
    Alpha,   // of the node's SpriteRenderer colour
    Active,  // shown while the value is at least 0.5
};
RR_ENUM_NAMES(AnimatedProperty, PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ScaleZ, Scale,
              Alpha, Active)

// One keyframed property of a node below the animator (`m_Path`, empty for the animator's own node), over
// the clip's time in seconds.
struct AnimationTrack {
    std::string m_Path;
    AnimatedProperty m_Property = AnimatedProperty::PositionY;
    Curve m_Curve;
    void Fields(FieldVisitor& f);
};

// A named animation: tracks played together for `m_Length` seconds (the last key's time when zero),
// looping or not; a clip that does not loop goes on to `m_Next` (the animator's default when empty).
struct AnimationClip {
    std::string m_Name;
    float m_Length = 0.0f;
    bool m_Loop = false;
    std::string m_Next;
    std::vector<AnimationTrack> m_Tracks;
    void Fields(FieldVisitor& f);
    // The playing time: `m_Length`, or the last key of any track.
    float length() const;
};

}  // namespace platform
