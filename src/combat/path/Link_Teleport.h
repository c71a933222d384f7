#pragma once

#include "combat/path/Link.h"

namespace game::path {

// A jump of no length: every position on it is the end point's, so a traveller crosses it in no time.
class Link_Teleport final : public Link {
public:
    platform::Vec3 GetPositionByTime(float _Time) override;
    platform::Vec3 GetPositionByDistance(float _Distance) override;

protected:
    void ComputeCache() override;
};

}  // namespace game::path
