// A training session in the headset: the tracked right hand reaches out and presses the call button
// with its index fingertip, then the headset comes off (the unfinished session is reported at once)
// and goes back on (the session carries on where it was).
#include "XrRun.h"

#include <gmock/gmock.h>

namespace tavrel {
namespace {

// The call button is at (0.2434, 1.41, 0.8939) in the scene; the index tip is 0.09 m ahead of the
// palm. The script's axes have -Z forward, so the palm goes from z = -0.6 to -0.8039 and back.
constexpr const char* kHeadset = R"({"period": 0.05, "pace": "none",
  "right": [[0, 0.25, 0.9, -0.1, 0, 0], [1.6, 0.2434, 1.41, -0.6, 0, 0], [2.2, 0.2434, 1.41, -0.8039, 0, 0],
            [2.5, 0.2434, 1.41, -0.8039, 0, 0], [3.0, 0.2434, 1.41, -0.55, 0, 0]],
  "events": [{"at": 3.5, "do": "headset-off"}, {"at": 4.0, "do": "headset-on"}]})";

constexpr const char* kScenario = R"({"format": "tavrel-scenario/1", "duration": 4.5, "steps": [
  {"at": 1.5, "expect": "@Training/Progress#ProgressManager", "field": "index", "equals": 0},
  {"at": 2.8, "expect": "@Training/Progress#ProgressManager", "field": "index", "equals": 1,
   "note": "step 0 done by the tracked fingertip"},
  {"at": 3.4, "expect_no_log": "Nedokon\\u010deno"},
  {"at": 3.6, "expect_log": "WEBREQUEST Sending data"},
  {"at": 3.6, "expect_log": "Nedokon\\u010deno", "note": "the headset came off: the session is reported"},
  {"at": 4.4, "expect": "@Training/Progress#ProgressManager", "field": "index", "equals": 1}]})";

using TrainingInHeadset = test::XrRun;

TEST_F(TrainingInHeadset, ATrackedFingertipPressesTheButtonAndTakingTheHeadsetOffReports) {
    const auto scenario = Write("training.json", kScenario);
    const auto outcome = Run(kHeadset, "run scenes/training.json --xr --scenario " + scenario.string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, ::testing::HasSubstr("Scenario passed: 6 steps"));
    EXPECT_EQ(Report()["errors"], nlohmann::json::array());
}

} // namespace
} // namespace tavrel
