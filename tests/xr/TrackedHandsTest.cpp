// The headset's hands drive the rig: joints from hand tracking, or the simple controller's grip,
// aim and select where there is none. Either way the right index tip lands where the hand points
// and closing the hand is a pinch to the pinch readers.
#include "XrRun.h"

#include <gmock/gmock.h>

namespace tavrel {
namespace {

// The right palm 0.3 m in front of the user at chest height, open until 1 s, closed from 1.2 s.
// In the script's axes (-Z forward) that is z = -0.3; in the scene's, +0.3.
constexpr const char* kHands = R"("period": 0.05, "pace": "none",
    "right": [[0, 0.2, 1.2, -0.3, 0, 0], [1.0, 0.2, 1.2, -0.3, 0, 0], [1.2, 0.2, 1.2, -0.3, 0, 1]])";

constexpr const char* kScenario = R"({"format": "tavrel-scenario/1", "duration": 1.5, "steps": [
  {"at": 0.5, "expect": "@Rig/RightHand", "position": [0.2, 1.2, 0.3], "tol": 0.001},
  {"at": 0.5, "expect": "@Rig/RightHand/Finger2", "position": [0.2, 1.2, 0.39], "tol": 0.001},
  {"at": 0.5, "expect": "@Rig/RightHand#MyRightHandTracking", "field": "RightInterFingersDistance",
   "near": 0.064, "tol": 0.01},
  {"at": 1.4, "expect": "@Rig/RightHand#MyRightHandTracking", "field": "RightInterFingersDistance",
   "near": 0.007, "tol": 0.004}]})";

using TrackedHands = test::XrRun;

TEST_F(TrackedHands, JointsOrControllersPlaceTheHandAndClosingItPinches) {
    const auto scenario = Write("hands.json", kScenario);
    for (const char* hands : {"true", "false"}) {
        const auto outcome = Run(std::string("{\"hands\": ") + hands + ", " + kHands + "}",
                                 "run scenes/showroom.json --xr --scenario " + scenario.string());
        EXPECT_EQ(outcome.exitCode, 0) << "hand tracking " << hands << "\n" << outcome.output;
        EXPECT_THAT(outcome.output, ::testing::HasSubstr("Scenario passed"));
        EXPECT_EQ(Report()["handTracking"], std::string(hands) == "true");
    }
}

TEST_F(TrackedHands, EveryJointGetsAnObjectUnderItsHand) {
    const auto scenario = Write("joints.json", R"({"format": "tavrel-scenario/1", "duration": 0.6, "steps": [
        {"at": 0.5, "expect": "@Rig/RightHand/IndexTip", "position": [0.2, 1.2, 0.39], "tol": 0.001},
        {"at": 0.5, "expect": "@Rig/RightHand/Wrist", "position": [0.2, 1.2, 0.26], "tol": 0.001},
        {"at": 0.5, "expect": "@Rig/LeftHand/LittleTip", "active": true}]})");
    const auto outcome =
        Run(std::string("{") + kHands + "}", "run scenes/showroom.json --xr --scenario " + scenario.string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

} // namespace
} // namespace tavrel
