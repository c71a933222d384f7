#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
}  // namespace platform

namespace game {

// One chain of a flag's cloth: its bone nodes from the pole outward, and where each sat (local position)
// when the flag was created, the rest pose the wave moves them about, with each bone's turn then (Euler
// angles), of which the wave sets one axis and keeps the others.
struct FlagBoneRig {
    std::vector<platform::Ref<platform::Node>> m_Bones;
    std::vector<platform::Vec3> m_StartLocalPos;    // filled at creation, one per bone
    std::vector<platform::Vec3> m_StartLocalEuler;  // likewise

    void Fields(platform::FieldVisitor& f);
};

}  // namespace game
