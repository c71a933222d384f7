/*
 * Writes the JSON for test routes in two matching halves: RouteNode makes the points with their
 * links, and RouteRecord lists references to the same points. Both rely on the P0, P1, ... naming,
 * so a change to it must reach both.
 */
#include "combat/path/RouteDocument.h"

namespace test {

namespace {

std::string PointRef(size_t _Index) {
    return "Route/P" + std::to_string(_Index) + ":Node";
}

nlohmann::json At(platform::Vec3 _Position) {
    return {_Position.x, _Position.y, _Position.z};
}

}  // namespace

nlohmann::json RouteNode(platform::Vec3 _Start, const std::vector<RouteHop>& _Hops) {
    nlohmann::json points = nlohmann::json::array();
    platform::Vec3 at = _Start;
    // One point more than there are hops; the last one gets no link.
    for (size_t i = 0; i <= _Hops.size(); ++i) {
        nlohmann::json point = {{"name", "P" + std::to_string(i)}, {"position", At(at)}};
        nlohmann::json components = nlohmann::json::array({{{"type", "Node"}}});
        if (i < _Hops.size()) {
            const RouteHop& hop = _Hops[i];
            nlohmann::json link = {
                {"type", hop.kind}, {"m_FromNode", PointRef(i)}, {"m_ToNode", PointRef(i + 1)}};
            if (hop.kind == "Link_Bezier") {
                link["m_ControlTr"] = "Route/P" + std::to_string(i) + "/Control";
                // A child's position is relative to its point: a control at (5,5) for a point at
                // (1,0) is stored as (4,5).
                point["children"] = {{{"name", "Control"}, {"position", At(hop.control - at)}}};
            }
            components.push_back(link);
            // Moved on only after the control offset has been taken from the link's start.
            at = hop.to;
        }
        point["components"] = components;
        points.push_back(point);
    }
    return {{"name", "Route"}, {"children", points}};
}

nlohmann::json RouteRecord(size_t _Hops, float _QueueDistance) {
    nlohmann::json path = nlohmann::json::array();
    for (size_t i = 0; i <= _Hops; ++i) {
        path.push_back(PointRef(i));
    }
    return {{"m_Path", path}, {"m_QueueDistance", _QueueDistance}};
}

}  // namespace test
