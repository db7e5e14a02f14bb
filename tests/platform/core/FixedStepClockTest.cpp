// Fixed logic steps under frames whose times someone else keeps (a headset's display times): the
// same simulated seconds run the same steps at any display rate, and frames that come late run at
// most four.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    double lastDelta = 0;
    void FixedUpdate() override { ++steps; }
    void Update() override { lastDelta = clock().deltaTime(); }
};

TEST(FixedSteps, TwelveSecondsRunTheSameStepsAtAnyDisplayRate) {
    for (double hz : {72.0, 90.0, 20.0, 144.0}) {
        test::TestWorld world;
        auto& counter = world.Create("Counter").AddComponent<StepCounter>();
        world.runtime.set_maxFixedStepsPerFrame(4);
        const auto frames = static_cast<int>(12.0 * hz);
        for (int i = 0; i <= frames; ++i)
            world.runtime.RunFrameAt(static_cast<double>(i) / hz);
        // 12 s of 0.02 s steps, whichever rate the frames came at.
        EXPECT_NEAR(counter.steps, 600, 1) << hz << " Hz";
        EXPECT_NEAR(counter.lastDelta, 1.0 / hz, 1e-6) << hz << " Hz";
    }
}

TEST(FixedSteps, ALateFrameRunsAtMostFourStepsAndDropsTheRest) {
    test::TestWorld world;
    auto& counter = world.Create("Counter").AddComponent<StepCounter>();
    world.runtime.set_maxFixedStepsPerFrame(4);
    world.runtime.RunFrameAt(0.0);
    world.runtime.RunFrameAt(0.5); // 25 steps due
    EXPECT_EQ(counter.steps, 4);
    // The backlog is gone: the next frame, one step later, runs one step.
    world.runtime.RunFrameAt(0.52);
    EXPECT_EQ(counter.steps, 5);
}

TEST(FixedSteps, TheSimulatedClockStillRunsEveryStepDue) {
    test::TestWorld world(10.0); // 5 steps of 0.02 s in each frame
    auto& counter = world.Create("Counter").AddComponent<StepCounter>();
    world.Frames(11);
    EXPECT_EQ(counter.steps, 50);
}

} // namespace
} // namespace tavrel
