// `tavrel-vr run --xr` through the real OpenXR loader against the simulated headset: the lines a
// user reads, the session's whole life, how runs end, and what is refused.
#include "XrRun.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace tavrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The "XR: session ..." lines, in order, joined by spaces.
std::string Sessions(const std::string& output) {
    std::istringstream lines(output);
    std::string line, states;
    while (std::getline(lines, line))
        if (line.rfind("XR: session ", 0) == 0) states += (states.empty() ? "" : " ") + line.substr(12);
    return states;
}

long FramesSubmitted(const std::string& output) {
    std::smatch match;
    static const std::regex line("XR: (\\d+) frames submitted");
    return std::regex_search(output, match, line) ? std::stol(match[1]) : -1;
}

using HeadsetRun = test::XrRun;

TEST_F(HeadsetRun, PrintsTheRuntimeTheSystemEveryStateAndTheFramesSubmitted) {
    const auto outcome = Run(R"({"system": "Bench headset", "period": 0.05, "pace": "none",
        "events": [{"at": 1.0, "do": "headset-off"}, {"at": 1.5, "do": "headset-on"}]})",
                             "run scenes/sample.json --xr --seconds 2");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("XR: runtime Tavrel test runtime 0.1.0\n"));
    EXPECT_THAT(outcome.output, HasSubstr("XR: system Bench headset\n"));
    EXPECT_EQ(Sessions(outcome.output),
              "IDLE READY SYNCHRONIZED VISIBLE FOCUSED VISIBLE SYNCHRONIZED VISIBLE "
              "FOCUSED VISIBLE SYNCHRONIZED STOPPING IDLE EXITING");
    const auto report = Report();
    EXPECT_EQ(report["errors"], nlohmann::json::array());
    // Frames while the headset was off were ended with nothing to show.
    EXPECT_EQ(FramesSubmitted(outcome.output), report["framesSubmitted"].get<long>());
    // The run's frame line follows, counting the frames the headset was given.
    EXPECT_TRUE(std::regex_search(outcome.output, std::regex("XR: (\\d+) frames submitted\n\\1 frames in ")))
        << outcome.output;
    EXPECT_LT(report["framesSubmitted"].get<long>(), report["framesEnded"].get<long>());
    EXPECT_EQ(report["framesBegun"], report["framesEnded"]);
}

TEST_F(HeadsetRun, TheSessionEndingEndsTheRunCleanlyWhateverTheWay) {
    struct Case {
        const char* event;
        const char* lastStates;
        const char* extraLine;
    };
    const Case cases[] = {
        {"exit", "STOPPING IDLE EXITING", ""},
        {"lose-session", "LOSS_PENDING", ""},
        {"lose-instance", "FOCUSED", "XR: instance lost\n"},
    };
    for (const Case& c : cases) {
        const auto outcome =
            Run(std::string(R"({"period": 0.05, "pace": "none", "events": [{"at": 0.5, "do": ")") + c.event +
                    R"("}]})",
                "run scenes/sample.json --xr --seconds 30");
        EXPECT_EQ(outcome.exitCode, 0) << c.event << "\n" << outcome.output;
        const std::string states = Sessions(outcome.output);
        EXPECT_EQ(states.substr(states.size() - std::string(c.lastStates).size()), c.lastStates) << c.event;
        EXPECT_THAT(outcome.output, HasSubstr(c.extraLine)) << c.event;
        // Half a second of frames, not thirty.
        EXPECT_LT(FramesSubmitted(outcome.output), 15) << c.event;
    }
}

TEST_F(HeadsetRun, WithoutARuntimeItSaysSoInOneLineAndExitsTwo) {
    const auto outcome = test::Shell("XR_RUNTIME_JSON=/nonexistent/runtime.json " TAVREL_BINARY_DIR
                                     "/tavrel-vr run scenes/sample.json "
                                     "--xr --seconds 1");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("XR: no OpenXR runtime (set XR_RUNTIME_JSON or install one)\n"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("Running")));
}

TEST_F(HeadsetRun, PokeAndTrackStepsAreRefusedAtLoadBecauseTheHeadsetMovesTheHands) {
    const auto scenario = Write("poke.json", R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.5, "expect": "@GameController", "active": true},
        {"at": 1.0, "poke": "@GameController"}]})");
    const auto outcome =
        Run(R"({"pace": "none"})", "run scenes/showroom.json --xr --scenario " + scenario.string());
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("step 2 (poke) cannot run with --xr"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("XR: runtime")));
}

TEST_F(HeadsetRun, AScenarioRunsOnTheHeadsetsClock) {
    // At 20 Hz the steps still come at their simulated times and the run ends at the scenario's end.
    const auto scenario = Write("steps.json", R"({"format": "tavrel-scenario/1", "duration": 2, "steps": [
        {"at": 1.0, "expect_log": "never written"},
        {"at": 1.5, "focus": false}]})");
    const auto outcome = Run(R"({"period": 0.05, "pace": "none"})",
                             "run scenes/sample.json --xr --scenario " + scenario.string());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("FAIL step 1 at 1.00 s"));
    EXPECT_THAT(outcome.output, HasSubstr("Scenario failed: 1 of 2 steps"));
    EXPECT_NEAR(FramesSubmitted(outcome.output), 41, 1); // 2 s at 20 Hz
}

// The prebuilt runtime used for checking is not part of the project: set TAVREL_CHECK_XR_RUNTIME_JSON
// to its manifest to run this against it.
TEST(HeadsetRunOnAnotherRuntime, ShowsTheShowroomOnARuntimeWeDidNotWrite) {
    const char* manifest = std::getenv("TAVREL_CHECK_XR_RUNTIME_JSON");
    if (!manifest || !*manifest)
        GTEST_SKIP() << "TAVREL_CHECK_XR_RUNTIME_JSON is not set: no second runtime to check";
    const auto outcome = test::Shell(std::string("XR_RUNTIME_JSON=") + manifest +
                                     " XRT_COMPOSITOR_NULL=1 XRT_NO_STDIN=1 " TAVREL_BINARY_DIR
                                     "/tavrel-vr run scenes/showroom.json --xr --seconds 2");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(Sessions(outcome.output), HasSubstr("READY SYNCHRONIZED VISIBLE FOCUSED"));
    EXPECT_GT(FramesSubmitted(outcome.output), 10);
}

} // namespace
} // namespace tavrel
