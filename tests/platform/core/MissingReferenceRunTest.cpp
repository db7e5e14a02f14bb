#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

// A component that keeps using an object someone destroyed: each frame logs the missing reference,
// and the frames, and the other components, go on.
TEST(MissingReferenceRun, LogsAndKeepsRunningFrames) {
    struct Follower : Component {
        Ref<GameObject> target;
        int frames = 0;
        void Update() override {
            ++frames;
            target->transform().position();
        }
    };
    struct Counter : Component {
        int frames = 0;
        void Update() override { ++frames; }
    };
    TestWorld world;
    GameObject& target = world.Create("Target");
    auto& follower = world.Create("Follower").AddComponent<Follower>();
    follower.target = Ref<GameObject>(target);
    auto& counter = world.Create("Counter").AddComponent<Counter>();
    world.Frames(2);
    world.scene().Destroy(target);
    world.Frames(5);
    EXPECT_EQ(follower.frames, 7);
    EXPECT_EQ(counter.frames, 7);
    EXPECT_TRUE(world.Logged("MissingReferenceError"));
    EXPECT_TRUE(world.Logged("GameObject Target"));
}
