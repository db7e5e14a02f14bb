// The tavrel-vr executable end to end: exit codes and what it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Shell.h"

#include <filesystem>
#include <string>

namespace {

using Outcome = tavrel::test::ShellOutcome;

Outcome RunTool(const std::string& arguments) {
    return tavrel::test::Shell((std::filesystem::path(TAVREL_BINARY_DIR) / "tavrel-vr ").string() +
                               arguments);
}

using ::testing::HasSubstr;

TEST(RunCommand, PassingScenarioExitsZeroAndNarrates) {
    const Outcome outcome = RunTool("run scenes/sample.json --scenario tests/scenarios/sample.pass.json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("The ball moves one metre to the right."));
    EXPECT_THAT(outcome.output, HasSubstr("It is there: ok  [Ball is at [1, 1, 0]]"))
        << "a check with a note shows the note, the result and what was checked";
    EXPECT_THAT(outcome.output, HasSubstr("check Room/Lamp is hidden: ok"));
    EXPECT_THAT(outcome.output, HasSubstr("Scenario passed"));
}

TEST(RunCommand, FailedExpectationExitsOneAndPrintsTheFailure) {
    const Outcome outcome = RunTool("run scenes/sample.json --scenario tests/scenarios/sample.fail.json");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("FAIL step 1 at 0.20 s: @Ball position: expected [5, 1, 0]"));
    EXPECT_THAT(outcome.output, HasSubstr("actual [0, 1, 0]"));
}

TEST(RunCommand, UnloadableSceneOrScenarioExitsTwo) {
    Outcome outcome = RunTool("run scenes/sample.json --scenario tests/CMakeLists.txt");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("malformed JSON at line 1"));
    outcome = RunTool("validate tests/scenarios/sample.pass.json scenes/sample.json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST(RunCommand, EveryCommittedSceneAndScenarioValidates) {
    const Outcome outcome = RunTool("validate scenes/*.json tests/scenarios/*.json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("scenes/showroom.json: ok"));
    EXPECT_THAT(outcome.output, HasSubstr("scenes/training.json: ok"));
}

TEST(RunCommand, SchemaAndComponentsDescribeTheRegistry) {
    Outcome outcome = RunTool("schema");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("\"tavrel-scene/1\""));
    EXPECT_THAT(outcome.output, HasSubstr("\"Renderer\""));
    outcome = RunTool("components");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("TextLabel"));
    EXPECT_THAT(outcome.output, HasSubstr("operation SetText(string)"));
}

} // namespace
