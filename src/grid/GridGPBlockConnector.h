#pragma once

#include "platform/math/Curve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace game {

// The small marker half a cell below an output block (or a weapon slot) that invites the player to
// extend the chain there. While pulsing it swells and settles over and over, on real time.
class GridGPBlockConnector : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void EnablePulse(bool _Enable);
    bool IsPulsing() const { return m_IsPulsing; }

protected:
    void Update() override;

private:
    platform::Vec3 m_BaseScale = platform::Vec3::One();
    float m_PulseDuration = 1.0f;
    float m_PulseFactor = 1.0f;
    platform::Curve m_PulseCurve;
    bool m_IsPulsing = false;
    float m_LastTime = 0.0f;
};

}  // namespace game
