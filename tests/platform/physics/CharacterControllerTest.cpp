/*
 * Moves a character controller directly with Move calls against boxes and checks where it stops,
 * slides, stands or falls. Walking supplies a flat floor and a player just above it, while the
 * slope tests build a tilted box and drop the player on it. Most checks follow straight from Move
 * without a physics step; the trigger test runs one before it reads the recorded calls.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

#include <cmath>

namespace tavrel::physics_test {
namespace {

class Walking : public PhysicsScene {
protected:
    Walking() {
        // The box is 1 thick and centred at -0.5, so its top is at y = 0 and its edges are at x
        // and z = 20 and -20.
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        // Starts with a gap of 0.005 under the player, which stands with its centre about 0.9
        // above the floor.
        player = &Object("Player", {0, 0.9f + 0.005f, 0}).AddComponent<CharacterController>();
    }
    Vector3 position() const { return player->transform().position(); }
    CharacterController* player = nullptr;
};

TEST_F(Walking, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {2, 1, 0}, {0.2f, 3, 10});
    // The wall's near face is at 2 - 0.1 = 1.9, and the player's centre stays one radius short of
    // it.
    const float stop = 2.0f - 0.1f - player->radius;

    const CollisionFlags flags = player->Move({5, 0, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(position().x, stop, 0.02f);
    EXPECT_LT(position().x, stop);

    // The x part is blocked while the whole z part of 2 goes through.
    player->Move({1, 0, 2});
    EXPECT_NEAR(position().x, stop, 0.02f);
    EXPECT_NEAR(position().z, 2.0f, 0.02f);
    EXPECT_NEAR(position().y, 0.905f, 1e-3f);
}

TEST_F(Walking, NeverCrossesAThinWall) {
    Box("Pane", {2, 1, 0}, {0.02f, 3, 10});
    // The pane is 0.02 thick and the move is 50 long, so a test of the end point alone would miss
    // it.
    player->Move({50, -1, 0});
    EXPECT_LT(position().x, 2.0f - player->radius);
    // Small repeated pushes would add up if each one let the player sink slightly into the pane.
    for (int i = 0; i < 100; ++i)
        player->Move({0.3f, -0.01f, 0.01f});
    EXPECT_LT(position().x, 2.0f - player->radius);
    EXPECT_GT(position().x, 1.6f);
}

TEST_F(Walking, StopsInACornerWithoutJitteringThrough) {
    Box("WallX", {2, 1, 0}, {0.2f, 3, 10});
    Box("WallZ", {0, 1, 2}, {10, 3, 0.2f});
    for (int i = 0; i < 20; ++i)
        player->Move({0.5f, 0, 0.5f});
    // Both near faces are at 1.9, and the expected 1.6 leaves 0.3 for the radius.
    EXPECT_NEAR(position().x, 1.6f, 0.02f);
    EXPECT_NEAR(position().z, 1.6f, 0.02f);
}

TEST_F(Walking, GroundedOnlyWhenStandingOnSomething) {
    player->Move({0, -0.1f, 0});
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(position().y, 0.9f, 0.015f);
    player->Move({0, 1, 0});
    EXPECT_FALSE(player->isGrounded());
    // Walking over the floor edge into a fall.
    player->transform().set_position({19.5f, 0.91f, 0});
    // The floor ends at x = 20 and this move ends at 21.5, with nothing below.
    player->Move({2, -0.01f, 0});
    EXPECT_FALSE(player->isGrounded());
}

TEST_F(Walking, TriggersDoNotBlockButSeeTheController) {
    auto& probe = Box("Door", {1.5f, 1.6f, 0}, {0.2f, 3, 3}, true).gameObject().AddComponent<TriggerProbe>();
    player->Move({1.5f, 0, 0});
    // The door covers x from 1.4 to 1.6, so a full move of 1.5 ends inside it.
    EXPECT_NEAR(position().x, 1.5f, 1e-4f);
    Step();
    EXPECT_EQ(probe.Take(), std::vector<std::string>{"Enter Player"});
}

TEST_F(Walking, DisabledControllerDoesNotMove) {
    player->set_enabled(false);
    player->Move({1, 0, 0});
    EXPECT_EQ(position().x, 0.0f);
}

struct SlopeCase {
    const char* name;
    float angle;
    bool slides;
};

class Slopes : public PhysicsScene, public ::testing::WithParamInterface<SlopeCase> {};

// The player first drops from y = 3 and settles; only movement after that is measured, so the
// landing does not count as sliding.
TEST_P(Slopes, GravityAloneSlidesOnlyPastTheSlopeLimit) {
    const SlopeCase& c = GetParam();
    BoxCollider& ramp = Box("Ramp", {0, 0, 0}, {20, 1, 20});
    ramp.transform().set_eulerAngles({0, 0, c.angle});
    auto& player = Object("Player", {0, 3, 0}).AddComponent<CharacterController>();
    for (int i = 0; i < 100; ++i)
        player.Move({0, -9.81f * dt() * 0.5f, 0});
    const Vector3 settled = player.transform().position();
    for (int i = 0; i < 50; ++i)
        player.Move({0, -9.81f * dt() * 0.5f, 0});
    const Vector3 end = player.transform().position();
    if (c.slides) {
        // Height is left out, so that a plain vertical drop does not pass for a slide.
        EXPECT_GT(glm::length(Vector3(end.x - settled.x, 0, end.z - settled.z)), 0.5f);
        EXPECT_FALSE(player.isGrounded());
    } else {
        EXPECT_TRUE(player.isGrounded());
        EXPECT_NEAR(end.x, 0.0f, 1e-4f);
        EXPECT_NEAR(end.z, 0.0f, 1e-4f);
        // Fifty more downward moves must not make a standing player creep.
        EXPECT_NEAR(end.y, settled.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 20, false},
                                           SlopeCase{"NearTheLimit", 40, false},
                                           SlopeCase{"Steep", 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, WalksUpAndDownAWalkableSlope) {
    BoxCollider& ramp = Box("Ramp", {0, 0, 0}, {20, 1, 20});
    ramp.transform().set_eulerAngles({0, 0, 20});
    auto& player = Object("Player", {0, 3, 0}).AddComponent<CharacterController>();
    for (int i = 0; i < 50; ++i)
        player.Move({0, -0.2f, 0});
    const Vector3 start = player.transform().position();
    for (int i = 0; i < 20; ++i)
        player.Move({0.1f, -0.05f, 0}); // a +Z roll raises the +X side
    const Vector3 up = player.transform().position();
    EXPECT_NEAR(up.x - start.x, 2.0f, 0.02f);
    // Twenty moves of 0.1 cover 2 in x, and a 20 degree slope raises that by 2 * tan(20), about
    // 0.73.
    EXPECT_NEAR(up.y - start.y, 2.0f * std::tan(20 * math::kDegToRad), 0.03f);
    EXPECT_TRUE(player.isGrounded());
    // The slope falls about 0.036 for each 0.1 walked, less than the 0.05 moved down, so the
    // player can stay in contact.
    for (int i = 0; i < 20; ++i)
        player.Move({-0.1f, -0.05f, 0});
    const Vector3 back = player.transform().position();
    EXPECT_NEAR(back.x, start.x, 0.02f);
    EXPECT_NEAR(back.y, start.y, 0.03f); // followed the slope down instead of stepping off it
    EXPECT_TRUE(player.isGrounded());
}

} // namespace
} // namespace tavrel::physics_test
