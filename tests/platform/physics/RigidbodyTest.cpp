/*
 * Steps rigid bodies at 50 steps per second and compares their motion with values worked out by
 * hand. The tests cover falling, resting, teleporting, pushing, trigger calls and switching a body
 * off and on. Colliders come from the fixture's helpers, and adding a Rigidbody to the same object
 * or to its parent is what makes them move.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Rigidbody.h"

namespace tavrel::physics_test {
namespace {

struct FallCase {
    const char* name;
    bool kinematic;
    bool useGravity;
    float expectedDrop; // after one second
};

class Falling : public PhysicsScene, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falling, DropsOnlyUnderGravityWhenDynamic) {
    const FallCase& c = GetParam();
    SphereCollider& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = c.kinematic;
    body.useGravity = c.useGravity;
    // Fifty steps of 0.02 seconds. Updating velocity before position gives a drop of 9.81 * 0.0004
    // * 1275, about 5.00 against the exact 4.905, which the 0.15 tolerance allows for.
    Step(50);
    // The step integrates semi-implicitly, a little ahead of the exact half g t squared.
    EXPECT_NEAR(10.0f - ball.transform().position().y, c.expectedDrop, 0.15f);
    EXPECT_NEAR(body.velocity().y, c.expectedDrop > 0 ? -9.81f : 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Falling,
                         ::testing::Values(FallCase{"Dynamic", false, true, 4.905f},
                                           FallCase{"Kinematic", true, true, 0},
                                           FallCase{"WithoutGravity", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, BodyComesToRestOnAStaticFloor) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider& ball = Sphere("Ball", {0, 3, 0}, 0.25f);
    ball.gameObject().AddComponent<Rigidbody>();
    // Three seconds leave time to settle, as the fall of 2.75 takes about 0.75.
    Step(150);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsScene, MovingTheTransformTeleportsADynamicBody) {
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    auto& body = ball.gameObject().AddComponent<Rigidbody>();
    body.useGravity = false;
    body.set_velocity({2, 0, 0});
    // Half a second at speed 2 covers 1 unit.
    Step(25);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.02f);
    // Writing the transform moves the body but keeps its velocity, so the next half second takes
    // it from -10 to -9.
    ball.transform().set_position({-10, 0, 0});
    Step(25);
    EXPECT_NEAR(ball.transform().position().x, -9.0f, 0.02f);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsScene, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    BoxCollider& pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1});
    pusher.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    BoxCollider& crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    crate.gameObject().AddComponent<Rigidbody>().useGravity = false;
    // Forty shifts of 0.05 bring the pusher from -2 to 0. A step after each one makes it advance
    // gradually and meet the crate after 1 unit, instead of jumping into it.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().Translate({0.05f, 0, 0});
        Step();
    }
    // The crate must not push a kinematic body back from where its transform was put.
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
    // The pusher's front face ends at 0.5 and the crate is 0.5 deep to its centre, so the crate is
    // driven to about 1.
    EXPECT_GT(crate.transform().position().x, 0.9f);
}

TEST_F(PhysicsScene, FallingBodyTriggersAZoneOnTheWay) {
    auto& zoneProbe = Box("Zone", {0, 5, 0}, {2, 1, 2}, true).gameObject().AddComponent<TriggerProbe>();
    SphereCollider& ball = Sphere("Ball", {0, 8, 0}, 0.25f);
    ball.gameObject().AddComponent<Rigidbody>();
    auto& ballProbe = ball.gameObject().AddComponent<TriggerProbe>();
    // In 1.2 seconds the ball falls about 7 units, from 8 to below the zone's lower side at 4.5,
    // so it has both entered and left.
    Step(60);
    const std::vector<std::string> calls = zoneProbe.Take();
    // At least one Stay is expected between the Enter and the Exit.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "Enter Ball");
    EXPECT_EQ(calls.back(), "Exit Ball");
    EXPECT_EQ(ballProbe.Take().front(), "Enter Zone");
}

TEST_F(PhysicsScene, TriggerOnABodyReportsToTheBodysObject) {
    GameObject& hand = Object("Hand", {0, 0, 0});
    auto& body = hand.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& handProbe = hand.AddComponent<TriggerProbe>();
    // The tip reaches z = 0.27 and the button starts at 0.25, so they overlap. The probe sits on
    // the parent with the body, not on the tip.
    Sphere("Tip", {0, 0, 0.22f}, 0.05f, true, &hand);
    Box("Button", {0, 0, 0.3f}, {0.2f, 0.2f, 0.1f});
    Step();
    EXPECT_EQ(handProbe.Take(), std::vector<std::string>{"Enter Button"});
}

TEST_F(PhysicsScene, SolidColliderOnAChildDoesNotHoldItsBodyUp) {
    SphereCollider& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    ball.gameObject().AddComponent<Rigidbody>();
    GameObject& handle = Object("Handle", {0, 10.6f, 0}, &ball.gameObject());
    // The box reaches down to 10.5, right where the ball's top is, so it would block the ball if
    // it were not part of the same body.
    handle.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    Step(50);
    EXPECT_NEAR(10.0f - ball.transform().position().y, 4.905f, 0.15f);
    EXPECT_NEAR(handle.transform().position().y - ball.transform().position().y, 0.6f, 1e-3f);
}

TEST_F(PhysicsScene, DisablingABodyMakesItsCollidersStatic) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider& ball = Sphere("Ball", {0, 2, 0}, 0.25f);
    auto& body = ball.gameObject().AddComponent<Rigidbody>();
    Step(10);
    const float y = ball.transform().position().y;
    EXPECT_LT(y, 2.0f);
    body.set_enabled(false);
    Step(10);
    // Compared exactly, because a disabled body must not be moved at all.
    EXPECT_EQ(ball.transform().position().y, y);
    body.set_enabled(true);
    Step(10);
    EXPECT_LT(ball.transform().position().y, y);
}

} // namespace
} // namespace tavrel::physics_test
