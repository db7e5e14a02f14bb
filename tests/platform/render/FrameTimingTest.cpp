// What a shown run tells of its frame rate.
#include "platform/render/FrameTiming.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel::test {
namespace {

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
