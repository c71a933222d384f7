#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class Node;
}  // namespace platform

namespace game {

// Turns a node about its own depth axis at a steady speed on game time (wheels, fans, spinning signs).
// The node is the target when one is set, else the component's own node.
class Rotate final : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Degrees per second; positive turns counter-clockwise on screen.
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float _Speed) { m_Speed = _Speed; }
    // The node that turns.
    platform::Node* GetTransform() const;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Node> m_TargetTr;
    float m_Speed = 0.0f;
    platform::Ref<platform::Node> m_Transform;
};

}  // namespace game
