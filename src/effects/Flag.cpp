/*
 * Waves chains of bones by writing each bone's local position and turn anew every frame. Awake
 * records the rest pose of every rig, and Update computes each bone from that pose and the current
 * game time alone, so no error builds up from frame to frame. Bones and rest poses are matched by
 * index, which both methods must preserve.
 */
#include "effects/Flag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(Flag);

namespace {

// Returns a reference into the vector, so the caller can add to the chosen component or overwrite
// it. Z leaves the switch and takes the final return, which also gives every path a result.
float& AxisOf(platform::Vec3& _Vector, Flag::Axis _Axis) {
    switch (_Axis) {
        case Flag::Axis::X:
            return _Vector.x;
        case Flag::Axis::Y:
            return _Vector.y;
        case Flag::Axis::Z:
            break;
    }
    return _Vector.z;
}

}  // namespace

void Flag::Fields(platform::FieldVisitor& f) {
    f("m_Rigs", m_Rigs);
    f("m_PositionAxis", m_PositionAxis);
    f("m_RotationAxis", m_RotationAxis);
    f("m_PositionFactor", m_PositionFactor);
    f("m_RotationFactor", m_RotationFactor);
    f("m_OndulationFrequency", m_OndulationFrequency);
    f("m_OndulationBackOffset", m_OndulationBackOffset);
    f("m_TimeFactor", m_TimeFactor);
    f("m_Amplitude", m_Amplitude);
    f("m_AmplitudePropag", m_AmplitudePropag);
}

void Flag::Validate(platform::ContentErrors& errors) const {
    if (m_Rigs.empty()) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Rigs"), "needs at least one rig of bones");
    }
    for (size_t r = 0; r < m_Rigs.size(); ++r) {
        // The reported path points at the exact entry, for example m_Rigs[1].m_Bones[2].
        const std::string rig = "m_Rigs[" + std::to_string(r) + "].m_Bones";
        if (m_Rigs[r].m_Bones.empty()) {
            errors.Add(platform::ContentErrors::Where(*this, rig), "a rig needs at least one bone");
        }
        for (size_t b = 0; b < m_Rigs[r].m_Bones.size(); ++b) {
            if (!m_Rigs[r].m_Bones[b]) {
                errors.Add(platform::ContentErrors::Where(*this, rig + "[" + std::to_string(b) + "]"),
                           "names no bone");
            }
        }
    }
}

void Flag::Awake() {
    for (BoneRig& rig : m_Rigs) {
        rig.m_StartLocalPos.clear();
        rig.m_StartLocalEuler.clear();
        for (const platform::Ref<platform::Node>& bone : rig.m_Bones) {
            // An empty bone still gets a zero entry; skipping it would shift the rest poses of all
            // the bones after it.
            rig.m_StartLocalPos.push_back(bone ? bone->localPosition() : platform::Vec3{});
            rig.m_StartLocalEuler.push_back(bone ? bone->localRotation().EulerAngles() : platform::Vec3{});
        }
    }
}

void Flag::Update() {
    // The phase stays in double because game time keeps growing, and a float would lose the small
    // steps between frames.
    const double phase = world().time().now() * static_cast<double>(m_TimeFactor);
    for (const BoneRig& rig : m_Rigs) {
        float propag = 1.0f;
        // Taking the shortest of the three lists keeps the index in range if a rig has bones
        // without a recorded rest pose.
        const size_t bones =
            std::min({rig.m_Bones.size(), rig.m_StartLocalPos.size(), rig.m_StartLocalEuler.size()});
        // The factor advances in the loop header, so a skipped bone still counts: with
        // m_AmplitudePropag 1.5 the bones swing by 1, 1.5 and 2.25.
        for (size_t i = 0; i < bones; ++i, propag *= m_AmplitudePropag) {
            platform::Node* bone = rig.m_Bones[i].get();
            if (bone == nullptr) {
                continue;
            }
            // With a back offset of 0.5, bone 2 lags by 1, so at phase 3 it stands where bone 0
            // stood at phase 2, apart from its amplitude.
            const double lag = static_cast<double>(m_OndulationBackOffset) * static_cast<double>(i);
            const float w =
                m_Amplitude * propag *
                static_cast<float>(std::sin(static_cast<double>(m_OndulationFrequency) * (phase - lag)));
            platform::Vec3 position = rig.m_StartLocalPos[i];
            AxisOf(position, m_PositionAxis) += w * m_PositionFactor;
            bone->SetLocalPosition(position);
            // The other axes stay as they were at creation (read back from the turn each frame they
            // would only gather rounding).
            platform::Vec3 euler = rig.m_StartLocalEuler[i];
            // Assigned, not added as the position is: when w is 0 this angle is 0, whatever the
            // rest pose held.
            AxisOf(euler, m_RotationAxis) = w * m_RotationFactor;
            bone->SetLocalRotation(platform::Quat::Euler(euler));
        }
    }
}

}  // namespace game
