/*
 * Drives a player body through simulated frames and checks where gravity and the input axes bring
 * it. The fixture builds the floor and the turned player; each test then lets one second pass, so
 * that the fall is over before anything is measured.
 */
#include "interaction/PlayerMovement.h"

#include "InteractionWorld.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>

namespace tavrel::test {
namespace {

// A player standing 0.5 m above a floor whose top is at y = 0, turned to face +X.
class Walking : public InteractionWorld {
protected:
    Walking() {
        Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20}, false);
        GameObject& player = world.Create("Player");
        player.transform().set_position({0, 0.5f, 0});
        player.transform().set_localEulerAngles({0, 90, 0});
        auto& body = player.AddComponent<CharacterController>();
        body.center = {0, 0.9f, 0};
        movement = &player.AddComponent<PlayerMovement>();
        movement->controller = &body;
        world.Frames(1);
    }
    Vector3 At() const { return movement->transform().position(); }

    PlayerMovement* movement = nullptr;
};

TEST_F(Walking, FallsOntoTheFloorAndStandsWithoutBuildingUpFallSpeed) {
    Seconds(1.0);
    EXPECT_NEAR(At().y, 0, 0.02f);
    EXPECT_TRUE(movement->isGrounded);
    float fastest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        world.Frames(1);
        fastest = std::min(fastest, movement->velocity.y);
    }
    // Falling is negative velocity, so the minimum collected above is the fastest fall. Fall speed
    // that kept adding up while standing would pass this bound after a few of the 150 frames.
    EXPECT_GE(fastest, movement->gravity * world.runtime.clock().deltaTime())
        << "at most one frame of gravity";
    EXPECT_NEAR(At().y, 0, 0.02f);
}

TEST_F(Walking, WalksAlongItsOwnAxesAndStaysOnTheGround) {
    Seconds(1.0);
    world.runtime.input().SetAxis("Vertical", 1);
    world.runtime.input().SetAxis("Horizontal", 0.5f);
    Seconds(1.0);
    // A full axis covers 5 m in the second, a half axis 2.5 m.
    EXPECT_NEAR(At().x, 5.0f, 0.15f) << "forward is +X once turned";
    EXPECT_NEAR(At().z, -2.5f, 0.15f) << "right is -Z once turned";
    EXPECT_NEAR(At().y, 0, 0.02f);
    EXPECT_TRUE(movement->isGrounded);
    EXPECT_EQ(movement->velocity.y, 0);
}

} // namespace
} // namespace tavrel::test
