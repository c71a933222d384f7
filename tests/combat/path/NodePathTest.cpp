/*
 * Builds small routes from JSON documents and checks the path code on them: lengths, positions by
 * distance, jumps, queueing, the end callback and facing. Build loads an owner node holding a
 * TestRoute and its points, Agent starts a NodeAgent on that route, and the tests advance the
 * world with fixed steps and compare positions with values worked out by hand. The owner field
 * points at the route built last, and Point looks up points through it, so a test that builds
 * several routes must finish with one before building the next.
 */
#include "combat/path/NodePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/path/Link.h"
#include "combat/path/Node.h"
#include "combat/path/NodeAgent.h"
#include "combat/path/RouteDocument.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Quat.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "support/TestWorld.h"

namespace game::path {

// Owns a route, as a treadmill owns its belt.
class TestRoute final : public platform::Component {
public:
    // The name given here must match the key in the document's component record, since that is how
    // the points and the queue distance reach the route.
    void Fields(platform::FieldVisitor& f) override { f("m_Route", m_Route); }
    NodePath m_Route;
};
RR_REGISTER_COMPONENT(TestRoute);

namespace {

using platform::Vec3;
using test::RouteHop;

class NodePathTest : public ::testing::Test {
protected:
    // Puts the route record on the owner's component and the points below the owner, so references
    // of the form Route/P0 start at the document's root. The returned reference points into that
    // component and is usable only while the owner exists.
    NodePath& Build(Vec3 _Start, const std::vector<RouteHop>& _Hops, float _QueueDistance = 0.0f) {
        const nlohmann::json document = {
            {"name", "Owner"},
            {"components",
             {{{"type", "TestRoute"}, {"m_Route", test::RouteRecord(_Hops.size(), _QueueDistance)}}}},
            {"children", {test::RouteNode(_Start, _Hops)}}};
        owner = tw.Build(document.dump());
        return owner->GetComponent<TestRoute>()->m_Route;
    }
    // Node is the path component of this namespace, not platform::Node, which the tests spell out
    // in full.
    Node* Point(size_t _Index) const {
        return owner->Find("Route/P" + std::to_string(_Index))->GetComponent<Node>();
    }
    // Puts a new node on the route's first point and starts it with the speed already set. The
    // callback writes through _Ended, so the counter must outlive the agent's run; with null the
    // end is ignored.
    NodeAgent* Agent(NodePath& _Route, float _Speed, float _XOffset = 0.0f, int* _Ended = nullptr) {
        platform::Node* n = tw.CreateNode("Agent");
        n->SetPosition(_Route.GetPath().front()->GetPosition());
        auto* agent = n->AddComponent<NodeAgent>();
        agent->SetSpeed(_Speed);
        agent->Play(&_Route, _XOffset, [_Ended] {
            if (_Ended != nullptr) {
                ++*_Ended;
            }
        });
        return agent;
    }
    // Compares x and y only; a difference in z goes unnoticed.
    static void ExpectAt(const NodeAgent* _Agent, Vec3 _Expected, const std::string& _What) {
        const Vec3 p = _Agent->node()->position();
        EXPECT_NEAR(p.x, _Expected.x, 1e-4f) << _What;
        EXPECT_NEAR(p.y, _Expected.y, 1e-4f) << _What;
    }

    test::TestWorld tw;
    platform::Node* owner = nullptr;
};

TEST_F(NodePathTest, LengthsDistancesAndPositionsAlongTheRoute) {
    // Two links at a right angle, 3 along x and then 4 along y, give node distances of 0, 3 and 7.
    NodePath& route = Build({0, 0, 0}, {{"Link_Straight", {3, 0, 0}}, {"Link_Straight", {3, 4, 0}}});
    EXPECT_FLOAT_EQ(route.GetLength(), 7.0f);
    EXPECT_FLOAT_EQ(route.GetNodeDistance(Point(0)), 0.0f);
    EXPECT_FLOAT_EQ(route.GetNodeDistance(Point(1)), 3.0f);
    EXPECT_FLOAT_EQ(route.GetNodeDistance(Point(2)), 7.0f);
    const Vec3 five = route.GetPosByDistance(5.0f);
    EXPECT_FLOAT_EQ(five.x, 3.0f);
    EXPECT_FLOAT_EQ(five.y, 2.0f) << "5 along is 2 along the second link";
    // The route moves as a whole: positions are read live, lengths kept.
    owner->SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(route.GetPosByDistance(5.0f).x, 13.0f);
    EXPECT_FLOAT_EQ(route.GetLength(), 7.0f);
}

TEST_F(NodePathTest, CurvesFollowTheQuadraticAndSkipTheirFirstHundredthInLength) {
    struct Case {
        Vec3 control;
        Vec3 half;  // the point halfway through the curve's parameter
    };
    // The middle of a quadratic is a quarter of each end plus half the control point. From (0,0)
    // to (10,0) with control (5,5) that is x = 2.5 + 2.5 = 5 and y = 2.5.
    for (const Case c : {Case{{5, 0, 0}, {5, 0, 0}}, Case{{5, 5, 0}, {5, 2.5f, 0}}}) {
        NodePath& route = Build({0, 0, 0}, {{"Link_Bezier", {10, 0, 0}, c.control}});
        Link* link = Point(0)->GetLink(Point(1));
        ASSERT_NE(link, nullptr);
        const Vec3 half = link->GetPositionByTime(0.5f);
        EXPECT_NEAR(half.x, c.half.x, 1e-5f);
        EXPECT_NEAR(half.y, c.half.y, 1e-5f);
        const Vec3 byDistance = route.GetPosByDistance(link->GetLength() * 0.5f);
        EXPECT_NEAR(byDistance.y, c.half.y, 1e-4f) << "distance maps linearly onto the parameter";
        // With the control point in the middle of a straight span the parameter runs evenly, so
        // leaving out its first hundredth takes 0.1 off 10. The bent curve has no such simple
        // figure and is checked only through its halfway point.
        if (c.control.y == 0.0f) {
            EXPECT_NEAR(route.GetLength(), 9.9f, 1e-4f) << "a straight curve counts 0.99 of its span";
        }
    }
}

// Speed 1, steps of 0.25: the agent reaches the first link's end and is on the link after the jump in
// the same step.
TEST_F(NodePathTest, AnAgentCrossesAJumpInNoTime) {
    NodePath& route =
        Build({0, 0, 0},
              {{"Link_Straight", {1, 0, 0}}, {"Link_Teleport", {5, 0, 0}}, {"Link_Straight", {6, 0, 0}}});
    // The jump from x 1 to x 5 adds no length: 1 + 0 + 1 = 2, and P2 lies at the same distance as
    // P1.
    EXPECT_FLOAT_EQ(route.GetLength(), 2.0f);
    EXPECT_FLOAT_EQ(route.GetNodeDistance(Point(2)), 1.0f);
    NodeAgent* agent = Agent(route, 1.0f);
    // The fourth step brings the distance to exactly 1, the end of the first link. The agent must
    // then show at x 5, not x 1, and the fifth step goes on from there.
    const float xs[] = {0.25f, 0.5f, 0.75f, 5.0f, 5.25f};
    for (float x : xs) {
        tw.Step(1, 0.25f);
        ExpectAt(agent, {x, 0, 0}, "x " + std::to_string(x));
    }
}

// Speed 1, queue 0.5, steps of 0.03: the second agent starts when the first has gone 0.3 and waits at
// the start until the first is more than 0.5 ahead of where it would step to.
TEST_F(NodePathTest, AnAgentWaitsBehindTheOneAhead) {
    NodePath& route = Build({0, 0, 0}, {{"Link_Straight", {10, 0, 0}}}, 0.5f);
    NodeAgent* first = Agent(route, 1.0f);
    tw.Step(10, 0.03f);
    ASSERT_NEAR(first->GetDistance(), 0.3f, 1e-5f);
    NodeAgent* second = Agent(route, 1.0f);
    // After 17 steps the first agent is at 0.51, only 0.48 ahead of the 0.03 the second would step
    // to, so the second has not moved yet.
    tw.Step(7, 0.03f);
    ExpectAt(second, {0, 0, 0}, "waiting at the start");
    // Frames count from the first agent's start. In frame 18 it reaches 0.54, which is 0.51 ahead
    // of 0.03, so the second takes its first step; from then on both move 0.03 a frame and the gap
    // holds.
    for (int frame = 18; frame <= 20; ++frame) {
        tw.Step(1, 0.03f);
        const float expected = frame < 18 ? 0.0f : 0.03f * static_cast<float>(frame - 17);
        EXPECT_NEAR(second->GetDistance(), expected, 1e-4f) << "frame " << frame;
    }
    // Once the first leaves the queue, the second is the front.
    first->Stop();
    EXPECT_EQ(route.GetAgentCount(), 1u);
    // 100 is far beyond the route's 10 units, so the front agent is held back neither by the queue
    // distance nor by the length.
    EXPECT_TRUE(route.CanMove(second, 100.0f));
}

TEST_F(NodePathTest, PassingTheEndLandsOnTheLastPointAndCallsBackOnce) {
    // The route is 2 long and no multiple of 0.3 hits 2, so the agent crosses the end in the
    // middle of a step.
    NodePath& route = Build({0, 0, 0}, {{"Link_Straight", {1, 0, 0}}, {"Link_Straight", {1, 1, 0}}});
    int ended = 0;
    NodeAgent* agent = Agent(route, 1.0f, 0.0f, &ended);
    tw.Step(6, 0.3f);  // 0.3 .. 1.8, then 2.1 passes the end
    EXPECT_EQ(ended, 0);
    tw.Step(1, 0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(agent->IsPathFinished());
    ExpectAt(agent, {1, 1, 0}, "on the last point");
    tw.Step(5, 0.3f);
    EXPECT_EQ(ended, 1);
    ExpectAt(agent, {1, 1, 0}, "still there");
    // Position and distance part ways at the end: the node is set on the last point, while the
    // distance keeps the value from before the crossing step.
    EXPECT_NEAR(agent->GetDistance(), 1.8f, 1e-4f) << "the last distance short of the end";
    EXPECT_EQ(route.GetAgentCount(), 1u) << "a finished agent stays in the queue until stopped";
}

// The agent faces its travel and rides the offset to its right.
TEST_F(NodePathTest, AnAgentFacesItsTravelAndRidesToItsRight) {
    struct Case {
        Vec3 direction;
        Vec3 right;
        float angle;
    };
    // The right side is the travel direction turned a quarter clockwise, and the angle is measured
    // counterclockwise from +x around z.
    for (const Case c : {Case{{1, 0, 0}, {0, -1, 0}, 0.0f}, Case{{0, 1, 0}, {1, 0, 0}, 90.0f},
                         Case{{-1, 0, 0}, {0, 1, 0}, 180.0f}}) {
        NodePath& route = Build({0, 0, 0}, {{"Link_Straight", c.direction * 10.0f}});
        NodeAgent* agent = Agent(route, 1.0f, 0.2f);
        for (int step = 1; step <= 2; ++step) {
            tw.Step(1, 0.25f);
            const float along = 0.25f * static_cast<float>(step);
            // Going up, step 2 expects 0.5 along y plus 0.2 along x, so (0.2, 0.5): the offset
            // shifts the agent sideways without changing how far it has come.
            ExpectAt(agent, c.direction * along + c.right * 0.2f, "step " + std::to_string(step));
        }
        EXPECT_LT(platform::Angle(agent->node()->rotation(), platform::Quat::AngleAxis(c.angle, {0, 0, 1})),
                  0.01f)
            << c.angle;
    }
}

// A pair of points without a link ends the route at the first of them: one line, and an agent
// finishes there.
TEST_F(NodePathTest, AMissingLinkEndsTheRouteWithOneLine) {
    // The record lists P0, P1 and P2, but one hop creates only P0 and P1 with the link between
    // them.
    const nlohmann::json document = {
        {"name", "Owner"},
        {"components", {{{"type", "TestRoute"}, {"m_Route", test::RouteRecord(2, 0.0f)}}}},
        {"children", {test::RouteNode({0, 0, 0}, {{"Link_Straight", {1, 0, 0}}})}}};
    nlohmann::json withThird = document;
    // The first child of the owner is the Route node, and its children are the points. P2 is added
    // there with a Node but no link leads to it, so the reference resolves and only the link is
    // absent.
    withThird["children"][0]["children"].push_back(
        {{"name", "P2"}, {"position", {5, 0, 0}}, {"components", {{{"type", "Node"}}}}});
    owner = tw.Build(withThird.dump());
    NodePath& route = owner->GetComponent<TestRoute>()->m_Route;
    EXPECT_FLOAT_EQ(route.GetLength(), 1.0f);
    EXPECT_TRUE(tw.Logged("Route: no link from \"Owner/Route/P1\" to \"Owner/Route/P2\""));
    int ended = 0;
    NodeAgent* agent = Agent(route, 1.0f, 0.0f, &ended);
    // Four steps cover the single unit of length; the fifth makes sure the end has been passed.
    tw.Step(5, 0.25f);
    EXPECT_EQ(ended, 1);
    ExpectAt(agent, {1, 0, 0}, "the end of the last link");
}

}  // namespace
}  // namespace game::path
