/*
 * Passes a rotation reset or one common speed on to each wheel of the editor-set list, skipping
 * empty references.
 */
#include "combat/TruckWheels.h"

#include "effects/Rotate.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/scene/Node.h"

namespace game {

void TruckWheels::Fields(platform::FieldVisitor& f) {
    f("m_Wheels", m_Wheels);
}

void TruckWheels::Reset() {
    for (const auto& wheel : m_Wheels) {
        if (wheel) {
            // Only the angle is reset; the speed last set is not touched.
            wheel->GetTransform()->SetLocalRotation(platform::Quat::Identity());
        }
    }
}

void TruckWheels::SetSpeed(float _Speed) {
    for (const auto& wheel : m_Wheels) {
        if (wheel) {
            wheel->SetSpeed(_Speed);
        }
    }
}

}  // namespace game
