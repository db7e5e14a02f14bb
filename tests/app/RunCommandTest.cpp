// The tavrel-vr executable end to end: exit codes and what it prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Shell.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Outcome = tavrel::test::ShellOutcome;

// Starts the built executable once for each command line and matches its exit code and fragments
// of its output. For `run`, 0 means the scenario passed, 1 that an expectation failed and 2 that
// something could not be loaded. Most inputs are scenes and scenarios from the source tree, so
// their notes, names and positions are tied to the texts expected here. The last test writes a
// scenario of its own, as it needs one that must not validate.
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
    // The expected and the actual position are matched separately, which leaves the wording
    // between them free.
    EXPECT_THAT(outcome.output, HasSubstr("FAIL step 1 at 0.20 s: @Ball position: expected [5, 1, 0]"));
    EXPECT_THAT(outcome.output, HasSubstr("actual [0, 1, 0]"));
}

TEST(RunCommand, UnloadableSceneOrScenarioExitsTwo) {
    // A file that exists but is not JSON, so the run fails at parsing and not at opening.
    Outcome outcome = RunTool("run scenes/sample.json --scenario tests/CMakeLists.txt");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("malformed JSON at line 1"));
    // The same scene validates here, so the exit code above is down to the scenario argument.
    outcome = RunTool("validate tests/scenarios/sample.pass.json scenes/sample.json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST(RunCommand, EveryCommittedSceneAndScenarioValidates) {
    // The patterns pick up a new scene or scenario without a change here, but do not reach into
    // subfolders such as scenes/prefabs.
    const Outcome outcome = RunTool("validate scenes/*.json tests/scenarios/*.json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("scenes/showroom.json: ok"));
    EXPECT_THAT(outcome.output, HasSubstr("scenes/training.json: ok"));
}

TEST(RunCommand, SchemaAndComponentsDescribeTheRegistry) {
    Outcome outcome = RunTool("schema");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("\"tavrel-scene/1\""));
    // The quotes are part of the match, so a longer name that merely ends in Renderer does not
    // count.
    EXPECT_THAT(outcome.output, HasSubstr("\"Renderer\""));
    outcome = RunTool("components");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("TextLabel"));
    EXPECT_THAT(outcome.output, HasSubstr("operation SetText(string)"));
}

// Only what a scene author may bind is an operation: a thread's loop called from a scenario would
// never return, and the frame hooks are the runtime's to call.
TEST(RunCommand, InternalsCannotBeBoundFromSceneData) {
    const Outcome components = RunTool("components");
    // ASSERT, because the checks below look for absent text and would all pass on the empty output
    // of a failed command.
    ASSERT_EQ(components.exitCode, 0);
    // The opening parenthesis ends each name, so an operation that merely begins with Update, for
    // instance, is not mistaken for the frame hook.
    for (const char* internal :
         {"operation SendFrame(", "operation Update(", "operation Start(", "operation Awake(",
          "operation LateUpdate(", "operation FixedUpdate(", "operation OnDestroy("})
        EXPECT_THAT(components.output, ::testing::Not(HasSubstr(internal))) << internal;

    const auto scenario =
        std::filesystem::temp_directory_path() / ("tavrel-internal-" + std::to_string(::getpid()) + ".json");
    std::ofstream(scenario) << R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.1, "call": "@FrameStreamer#StreamingSendTest", "method": "SendFrame"}]})";
    const Outcome validated = RunTool("validate " + scenario.string());
    std::filesystem::remove(scenario);
    EXPECT_NE(validated.exitCode, 0) << validated.output;
    // The refusal must name the method. The temporary file's name does not contain it, so an
    // echoed path cannot satisfy this check.
    EXPECT_THAT(validated.output, HasSubstr("SendFrame"));
}

} // namespace
