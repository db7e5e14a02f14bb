// How a shown run keeps simulated time with the wall clock, and what it tells of its frame rate.
#include "platform/core/FixedStepAccumulator.h"
#include "platform/render/FrameTiming.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel::test {
namespace {

TEST(FixedStepAccumulator, LateFramesTakeMoreStepsUpToFourAndALongStallIsDropped) {
    const double step = 1.0 / 72;
    FixedStepAccumulator steps(step);
    struct Frame {
        double elapsed;
        int steps;
    };
    // On time, early, late by half a step twice (the halves add up), a 10 ms hitch, a stall.
    const std::vector<Frame> frames = {{step, 1},       {step * 0.4, 0}, {step * 0.6, 1}, {step * 1.5, 1},
                                       {step * 1.5, 2}, {step * 4, 4},   {step * 30, 4},  {step, 1}};
    double simulated = 0, wall = 0;
    for (const Frame& frame : frames) {
        const int taken = steps.Advance(frame.elapsed);
        EXPECT_EQ(taken, frame.steps) << "after " << wall << " s";
        simulated += taken * step;
        wall += frame.elapsed;
    }
    EXPECT_NEAR(simulated, wall - step * 26, 1e-9) << "only the stall beyond four steps is lost";
}

TEST(FrameTiming, TheRecentRateIsTheLastWholeSecondsWhileTheSummaryCoversTheRun) {
    FrameTiming timing;
    const auto start = FrameTiming::Clock::now();
    auto at = [start](double seconds) {
        return start + std::chrono::duration_cast<FrameTiming::Clock::duration>(
                           std::chrono::duration<double>(seconds));
    };
    // A little past each whole second, so that the window closes whatever the clock's rounding.
    for (int i = 0; i <= 73; ++i) // a second at 72 fps
        timing.Shown(at(i / 72.0));
    EXPECT_NEAR(timing.recentFps(), 72, 1);
    const double then = 73 / 72.0;
    for (int i = 1; i <= 31; ++i) // then a second at 30
        timing.Shown(at(then + i / 30.0));
    EXPECT_NEAR(timing.recentFps(), 30, 1);
    EXPECT_NEAR(timing.fps(), 104 / (then + 31 / 30.0), 0.1) << "the summary's rate is the whole run's";
}

} // namespace
} // namespace tavrel::test
