// Two runtimes in one process (a recorder beside a replayer, two tests) share no clock, input or
// main-thread queue, and outside work paces only the runtime it belongs to.
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrel {
namespace {

TEST(RuntimeContext, TwoRuntimesKeepTheirOwnClockInputAndQueue) {
    Runtime first(60), second(30);
    first.SetScene(std::make_unique<Scene>("First"));
    second.SetScene(std::make_unique<Scene>("Second"));
    for (int i = 0; i < 10; ++i)
        first.RunFrame();
    second.RunFrame();
    EXPECT_EQ(first.clock().frameCount(), 9);
    EXPECT_EQ(second.clock().frameCount(), 0);
    EXPECT_NEAR(first.clock().time(), 9.0 / 60.0, 1e-9);

    second.input().PressKey(KeyCode::Space);
    EXPECT_TRUE(second.input().GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(first.input().GetKeyDown(KeyCode::Space));

    int ranInFirst = 0;
    first.context().mainThread().Post([&] { ++ranInFirst; });
    second.RunFrame();
    EXPECT_EQ(ranInFirst, 0);
    first.RunFrame();
    EXPECT_EQ(ranInFirst, 1);
}

TEST(RuntimeContext, OutsideWorkKeepsSimulatedTimeBehindTheWallClock) {
    Runtime runtime(100);
    runtime.SetScene(std::make_unique<Scene>("Paced"));
    const auto wallStart = std::chrono::steady_clock::now();
    {
        OutsideWork request(runtime.context());
        for (int i = 0; i < 11; ++i)
            runtime.RunFrame();
        // Ten paced frames at 100 fps: a tenth of a second on the wall clock at least.
        EXPECT_GE(std::chrono::steady_clock::now() - wallStart, std::chrono::milliseconds(100));
    }
    // Nothing in flight: a simulated minute goes by without waiting for one.
    const auto unpaced = std::chrono::steady_clock::now();
    runtime.RunFor(60);
    EXPECT_LT(std::chrono::steady_clock::now() - unpaced, std::chrono::seconds(30));
}

} // namespace
} // namespace tavrel
