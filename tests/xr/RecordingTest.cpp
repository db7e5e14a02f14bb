// A session in the headset recorded as a scenario (the tracked poses and the focus changes, at the
// headset's frame rate) replays headless frame for frame: its own closing expectations hold.
#include "XrRun.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tavrel {
namespace {

using Recording = test::XrRun;

TEST_F(Recording, AHeadsetSessionReplaysHeadless) {
    const auto file = folder / "session.json";
    const auto recorded = Run(R"({"period": 0.05, "pace": "none",
        "head": [[0, 0, 1.6, 0, 0, 0], [1.5, 0.1, 1.55, -0.2, 30, -10]],
        "right": [[0, 0.2, 1.0, -0.2, 0, 0], [1.0, 0.25, 1.2, -0.35, 10, 1]],
        "events": [{"at": 0.8, "do": "headset-off"}, {"at": 1.0, "do": "headset-on"}]})",
                              "run scenes/showroom.json --xr --seconds 1.5 --record " + file.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_THAT(recorded.output, ::testing::HasSubstr("Recorded the session to"));
    std::ifstream in(file);
    const auto scenario = nlohmann::json::parse(in, nullptr, true, true);
    EXPECT_EQ(scenario["fps"], 20);
    // Headset off and on came through as the application's focus.
    EXPECT_THAT(scenario.dump(), ::testing::HasSubstr("\"focus\":false"));
    EXPECT_THAT(scenario.dump(), ::testing::HasSubstr("\"focus\":true"));

    const auto replayed =
        test::Shell(TAVREL_BINARY_DIR "/tavrel-vr run scenes/showroom.json --scenario " + file.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_THAT(replayed.output, ::testing::HasSubstr("Scenario passed"));
}

} // namespace
} // namespace tavrel
