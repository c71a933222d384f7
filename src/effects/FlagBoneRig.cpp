/*
 * Visits only the bone list, because Flag::Awake fills the rest pose.
 */
#include "effects/FlagBoneRig.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/Node.h"

namespace game {

void FlagBoneRig::Fields(platform::FieldVisitor& f) {
    f("m_Bones", m_Bones);
}

}  // namespace game
