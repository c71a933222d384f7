#pragma once

#include <vector>

#include "effects/FlagBoneRig.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game {

// A waving flag. Every frame each bone i of each rig (0 at the pole) takes
//     w = amplitude x propag^i x sin(frequency x (game time x time factor - back offset x i))
// and moves from its rest position along the position axis by w x position factor, and turns to
// w x rotation factor degrees about the rotation axis (that Euler angle replaced, the others kept).
// Each bone lags the one before by the back offset and its swing grows or shrinks by the propag, so a
// wave runs along the cloth. A paused game holds it.
class Flag final : public platform::Component {
public:
    using BoneRig = FlagBoneRig;
    enum class Axis { X = 0, Y = 1, Z = 2 };

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    const std::vector<BoneRig>& GetRigs() const { return m_Rigs; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Editor-set.
    std::vector<BoneRig> m_Rigs;
    Axis m_PositionAxis = Axis::Y;
    Axis m_RotationAxis = Axis::Z;
    float m_PositionFactor = 0.0f;
    float m_RotationFactor = 0.0f;
    float m_OndulationFrequency = 1.0f;
    float m_OndulationBackOffset = 0.0f;
    float m_TimeFactor = 1.0f;
    float m_Amplitude = 0.0f;
    float m_AmplitudePropag = 1.0f;
};

RR_ENUM_NAMES(Flag::Axis, X, Y, Z)

}  // namespace game
