#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
}  // namespace platform

namespace game {

class Rotate;

// A truck's wheels: each turns about the depth axis at its own speed, which the fight motion sets for
// all of them at once.
class TruckWheels {
public:
    void Fields(platform::FieldVisitor& f);

    const std::vector<platform::Ref<Rotate>>& Get() const { return m_Wheels; }
    // Every wheel back to its neutral rotation.
    void Reset();
    // Degrees per second about the depth axis for every wheel.
    void SetSpeed(float _Speed);

private:
    // Editor-set.
    std::vector<platform::Ref<Rotate>> m_Wheels;
};

}  // namespace game
