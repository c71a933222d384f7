#pragma once

#include "combat/path/Link.h"

namespace game::path {

// A straight segment. Its offset and direction are taken from the points' positions at first use; a
// distance beyond the end carries on along the same line.
class Link_Straight final : public Link {
public:
    platform::Vec3 GetPositionByTime(float _Time) override;
    platform::Vec3 GetPositionByDistance(float _Distance) override;

protected:
    void ComputeCache() override;

private:
    platform::Vec3 m_Diff{};       // end - start, cached
    platform::Vec3 m_Direction{};  // unit direction, cached; zero for a segment of no length
};

}  // namespace game::path
