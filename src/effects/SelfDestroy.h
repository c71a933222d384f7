#pragma once

#include "platform/scene/Component.h"

namespace platform {
class FieldVisitor;
}

namespace game {

// An effect that removes itself once `m_Delay` seconds of game time have passed since its creation.
class SelfDestroy : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Delay = 1.0f;
    double m_Time = 0.0;
};

}  // namespace game
