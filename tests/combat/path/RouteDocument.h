#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vec3.h"

namespace test {

// One hop of a test route: the link kind ("Link_Straight", "Link_Bezier", "Link_Teleport"), the point
// it leads to and, for a curve, its control point (world positions: the route is built at the origin).
struct RouteHop {
    std::string kind;
    platform::Vec3 to;
    platform::Vec3 control{};
};

// A child "Route" holding the points P0 (at `_Start`), P1, ... with, on each point, the link to the
// next one.
nlohmann::json RouteNode(platform::Vec3 _Start, const std::vector<RouteHop>& _Hops);
// The route record (m_Path through all those points, m_QueueDistance) for an owner at the document's
// root.
nlohmann::json RouteRecord(size_t _Hops, float _QueueDistance);

}  // namespace test
