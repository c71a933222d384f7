#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Holds one scene and one physics world per test. The two meet only when the scene is passed to
// Step, so nothing moves between calls.
class RigidbodyTest : public ::testing::Test {
protected:
    // The kinematic flag is set before the first step, so a kinematic body never gets a step of
    // gravity.
    Rigidbody* Body(Vec3 position, bool kinematic = false) {
        Node* n = world.CreateNode("body");
        n->SetLocalPosition(position);
        auto* rb = n->AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        return rb;
    }
    // The box is 1 tall and centred on its node, so the node goes half a unit below the wanted
    // surface. It gets no Rigidbody.
    BoxCollider* Ground(float top, int layer) {
        Node* n = world.CreateNode("ground");
        n->SetLocalPosition({0, top - 0.5f, 0});
        n->SetLayer(layer);
        auto* box = n->AddComponent<BoxCollider>();
        box->SetSize({100, 1});
        return box;
    }
    void Run(float seconds) {
        // Rounds to whole steps, since a plain cast could lose one when the division comes out
        // just below an integer. Passing exactly one step per call also keeps clear of the
        // per-call step limit.
        const int steps = static_cast<int>(std::lround(seconds / PhysicsWorld::kFixedStep));
        for (int i = 0; i < steps; ++i) {
            physics.Step(world.scene(), PhysicsWorld::kFixedStep);
        }
    }

    test::TestWorld world;
    PhysicsWorld physics;
};

TEST_F(RigidbodyTest, DynamicBodyFallsAndKeepsItsDepth) {
    Rigidbody* rb = Body({1, 10, 3});
    Run(1.0f);
    const Vec3 p = rb->node()->position();
    // The exact drop is 4.905, ending at 5.095; the tolerance covers the small difference made by
    // moving in discrete steps.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.15f);  // free fall for a second
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
}

TEST_F(RigidbodyTest, LaunchVelocitySpinAndGravityScale) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->SetGravityScale(0.0f);
    rb->SetAngularDrag(0.0f);
    rb->SetVelocity({2, 1, 5});  // depth is ignored
    // Angular velocity is in radians per second: a quarter turn over one second gives the 90
    // degrees read back below. Drag is zero so that it does not slow the spin.
    rb->SetAngularVelocity({0, 0, kPi / 2.0f});
    Run(1.0f);
    EXPECT_TRUE(ApproxEqual(rb->node()->position(), Vec3{2, 1, 0}, 1e-3f));
    EXPECT_NEAR(rb->node()->rotation().EulerAngles().z, 90.0f, 0.1f);
    EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsNode) {
    Rigidbody* rb = Body({0, 5, 0}, true);
    Run(0.5f);
    EXPECT_TRUE(ApproxEqual(rb->node()->position(), Vec3{0, 5, 0}));
    rb->node()->SetPosition({3, 4, 0});
    Run(0.5f);
    EXPECT_TRUE(ApproxEqual(rb->node()->position(), Vec3{3, 4, 0}));
    // Made dynamic with a launch: it leaves from where the node was put.
    rb->SetKinematic(false);
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({1, 0, 0});
    Run(1.0f);
    EXPECT_TRUE(ApproxEqual(rb->node()->position(), Vec3{4, 4, 0}, 1e-3f));
    // Back to kinematic: it stops and stays with the node.
    rb->SetKinematic(true);
    Run(0.5f);
    EXPECT_TRUE(ApproxEqual(rb->node()->position(), Vec3{4, 4, 0}, 1e-3f));
}

// A part riding a moving parent that collides with nothing is not placed while it rides; made dynamic
// and given a mask, it flies off from where its node is then.
TEST_F(RigidbodyTest, AnInertKinematicPartFliesOffFromWhereItsParentCarriedIt) {
    Node* truck = world.CreateNode("truck");
    Rigidbody* part = Body({1, 2, 0}, true);
    part->node()->SetParent(truck, false);
    Run(0.1f);
    for (int i = 1; i <= 30; ++i) {
        truck->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
        Run(PhysicsWorld::kFixedStep);
    }
    part->SetKinematic(false);
    part->SetCollisionMask(1);
    part->SetGravityScale(0.0f);
    part->SetVelocity({0, 1, 0});
    Run(1.0f);
    EXPECT_TRUE(ApproxEqual(part->node()->position(), Vec3{4, 3, 0}, 1e-3f));
}

TEST_F(RigidbodyTest, CodeMovingADynamicNodeTeleportsTheBody) {
    Rigidbody* rb = Body({0, 0, 0});
    Run(0.5f);
    rb->node()->SetPosition({10, 10, 0});
    Run(1.0f / 60.0f);
    EXPECT_NEAR(rb->node()->position().x, 10.0f, 1e-4f);
    // The body has already fallen for half a second and may still carry about 4.9 units per
    // second. Over this short run that is less than 0.1, so 9.5 leaves room while still ruling out
    // a return to the old place.
    EXPECT_GT(rb->node()->position().y, 9.5f);
}

TEST_F(RigidbodyTest, FrozenAxesStay) {
    Rigidbody* rb = Body({0, 0, 0});
    // Gravity stays on here, so the unchanged y shows that the constraint holds against it.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ);
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 0, 3});
    Run(1.0f);
    EXPECT_NEAR(rb->node()->position().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->node()->position().y, 0.0f);
    EXPECT_NEAR(Angle(rb->node()->rotation(), Quat::Identity()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, LandsOnCollidersOfItsMaskOnly) {
    const int road = 5;
    Ground(0.0f, road);
    Rigidbody* lands = Body({0, 3, 0});
    lands->SetCollisionMask(1 << road);
    lands->SetBounciness(0.0f);
    // A 1 tall box rests with its centre 0.5 above the ground at 0. The other body also starts
    // above the ground but has neither a collider nor a mask, so it drops past.
    lands->node()->AddComponent<BoxCollider>()->SetSize({1, 1});
    Rigidbody* fallsThrough = Body({5, 3, 0});
    Run(2.0f);
    EXPECT_NEAR(lands->node()->position().y, 0.5f, 0.05f);  // resting on the road
    EXPECT_LT(fallsThrough->node()->position().y, -5.0f);
    // Two rigid bodies plus the ground, whose lone collider counts as a body of its own.
    EXPECT_EQ(physics.bodyCount(), 3u);
}

// What a truck's part does: it rides along, kinematic and touching nothing, then flies off and lands;
// and a resting body whose mask is cleared falls through what it stood on.
TEST_F(RigidbodyTest, AChangedMaskTakesEffectOnTheNextStep) {
    const int road = 5;
    Ground(0.0f, road);
    Rigidbody* part = Body({0, 3, 0}, true);
    part->SetCollisionMask(0);
    part->SetBounciness(0.0f);
    part->node()->AddComponent<BoxCollider>()->SetSize({1, 1});
    Run(0.5f);
    part->node()->SetLocalPosition({0, 2, 0});
    Run(0.5f);
    EXPECT_NEAR(part->node()->position().y, 2.0f, 1e-4f);
    part->SetKinematic(false);
    part->SetCollisionMask(1 << road);
    Run(2.0f);
    EXPECT_NEAR(part->node()->position().y, 0.5f, 0.05f);
    part->SetCollisionMask(0);
    Run(2.0f);
    EXPECT_LT(part->node()->position().y, -5.0f);
}

TEST_F(RigidbodyTest, FixedStepsWhateverTheFrameLength) {
    Rigidbody* rb = Body({0, 0, 0});
    const float g = 9.81f * PhysicsWorld::kFixedStep;  // speed gained per step
    physics.Step(world.scene(), 0.0f);                 // paused: nothing moves
    EXPECT_FLOAT_EQ(rb->node()->position().y, 0.0f);
    physics.Step(world.scene(), 0.5f * PhysicsWorld::kFixedStep);  // not yet a whole step
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
    physics.Step(world.scene(), 0.5f * PhysicsWorld::kFixedStep);  // the two halves make one
    EXPECT_NEAR(rb->velocity().y, -g, 1e-4f);
    physics.Step(world.scene(), 2.0f * PhysicsWorld::kFixedStep);
    EXPECT_NEAR(rb->velocity().y, -3.0f * g, 1e-4f);
    // A very long frame runs at most kMaxStepsPerCall steps.
    physics.Step(world.scene(), 10.0f);
    // Three steps have run so far; without the cap the ten seconds would add far more speed.
    EXPECT_NEAR(rb->velocity().y, -(3.0f + PhysicsWorld::kMaxStepsPerCall) * g, 1e-3f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesAndComesBackWithItsMotion) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({1, 0, 0});
    Run(0.5f);
    EXPECT_EQ(physics.bodyCount(), 1u);
    rb->SetEnabled(false);
    Run(0.5f);
    EXPECT_EQ(physics.bodyCount(), 0u);
    // Half a second at speed 1 gives 0.5, and the disabled half second adds nothing. Once enabled
    // again, the kept velocity carries the body on to 1.0.
    EXPECT_NEAR(rb->node()->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    rb->SetEnabled(true);
    Run(0.5f);
    EXPECT_NEAR(rb->node()->position().x, 1.0f, 1e-3f);
    DestroyImmediate(rb);
    Run(1.0f / 60.0f);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

}  // namespace
}  // namespace platform
