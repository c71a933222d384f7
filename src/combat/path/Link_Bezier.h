#pragma once

#include "combat/path/Link.h"

namespace platform {
class Node;
}

namespace game::path {

// A quadratic curve from the start point, pulled towards the control point, to the end point. A
// distance maps linearly onto the curve's parameter (distance / length), so the speed along a bend is
// not exactly even. The length is summed over samples every c_LengthPrecision of the parameter from
// 0.01 to the end point; the first hundredth of the curve is not counted.
class Link_Bezier final : public Link {
public:
    static constexpr float c_LengthPrecision = 0.01f;

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    platform::Vec3 GetPositionByTime(float _Time) override;
    platform::Vec3 GetPositionByDistance(float _Distance) override;

protected:
    void ComputeCache() override;

private:
    platform::Vec3 Evaluate(float _Time) const;

    // The control point; without one the curve is the straight segment (its pull is the midpoint).
    platform::Ref<platform::Node> m_ControlTr;
};

}  // namespace game::path
