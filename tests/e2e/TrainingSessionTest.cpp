// Runs the built programs as a user would: the report sink on a free loopback port, and tavrel-vr
// playing the training scene to its end with a launch configuration that points at the sink.
#include "Subprocess.h"
#include "support/RefusingPort.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

namespace tavrel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kSource = TAVREL_SOURCE_DIR;
const std::string kVr = std::string(TAVREL_BINARY_DIR) + "/tavrel-vr";
const std::string kSink = std::string(TAVREL_BINARY_DIR) + "/tools/report-sink/tavrel-report-sink";

// Gives each test a directory of its own and the helpers to run the application and the sink.
// RunVr leaves what the application printed in output_, where the tests take it for their failure
// messages.
class TrainingSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TAVREL_AUDIO", "off", 1); // inherited by the children
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name of a parameterised test contains a slash, as in
        // "ReachTheSinkAsReportAndMark/Training", so the path can gain a level, which
        // create_directories makes as well.
        dir_ = fs::temp_directory_path() / ("tavrel-e2e-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs tavrel-vr on a scene with a scenario (or for as long as `extra` says when it is empty);
    // returns its exit status and keeps its output.
    int RunVr(const std::string& scene, const std::string& scenario, std::vector<std::string> extra = {}) {
        std::vector<std::string> argv = {kVr, "run", kSource + "/scenes/" + scene};
        if (!scenario.empty()) {
            argv.push_back("--scenario");
            argv.push_back(kSource + "/tests/scenarios/" + scenario);
        }
        // The extra arguments come last, after the scene and the scenario.
        argv.insert(argv.end(), extra.begin(), extra.end());
        test::Subprocess vr(argv);
        // Reading comes before waiting, since a child that fills the pipe would block and never
        // exit. The limit holds for each line and not for the whole run, so a session may last
        // longer than 120 s as long as it keeps printing.
        output_ = vr.ReadRest(120s);
        const auto status = vr.Wait(10s);
        // An exit status is never negative, so -1 marks a run that had not ended in time and fails
        // a comparison with 0. The child is then killed as vr goes out of scope.
        return status.value_or(-1);
    }

    // Starts the sink with `options` and returns its base address.
    std::string StartSink(std::optional<test::Subprocess>& sink, std::vector<std::string> options) {
        // The process goes into the caller's optional, so it keeps running after this call and
        // ends with the caller's variable.
        std::vector<std::string> argv = {kSink, "--host", "127.0.0.1"};
        argv.insert(argv.end(), options.begin(), options.end());
        sink.emplace(argv);
        // The first line is awaited for at most 10 s. Without one, or with one that holds no
        // address, the result is an empty string, which the caller has to check.
        const auto banner = sink->ReadLine(10s);
        std::smatch match;
        if (!banner ||
            !std::regex_search(*banner, match, std::regex(R"(listening on (http://127\.0\.0\.1:\d+))")))
            return {};
        // The match points into the banner, so the address is copied into the returned string
        // before the banner goes.
        return match[1];
    }
    // The sink's file holds one JSON document per line. A line that is not valid JSON throws,
    // which fails the test.
    std::vector<nlohmann::json> Recorded(const fs::path& out) const {
        std::ifstream lines(out);
        std::vector<nlohmann::json> requests;
        for (std::string line; std::getline(lines, line);)
            requests.push_back(nlohmann::json::parse(line));
        return requests;
    }

    fs::path dir_;
    // Standard output of the latest RunVr; each run replaces it.
    std::string output_;
};

struct FinishedSession {
    const char* name;
    const char* scene;
    const char* scenario;
};

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class FinishedSessions : public TrainingSessionTest, public ::testing::WithParamInterface<FinishedSession> {};

TEST_P(FinishedSessions, ReachTheSinkAsReportAndMark) {
    const FinishedSession& session = GetParam();
    const fs::path out = dir_ / "reports.jsonl";
    // Port 0 lets the system choose, and the banner tells which port it became. The sink leaves
    // after two requests, one for the report and one for the mark.
    test::Subprocess sink(
        {kSink, "--host", "127.0.0.1", "--port", "0", "--out", out.string(), "--exit-after", "2"});
    const auto banner = sink.ReadLine(10s);
    ASSERT_TRUE(banner) << "the sink did not start";
    std::smatch match;
    ASSERT_TRUE(std::regex_search(*banner, match, std::regex(R"(listening on (http://127\.0\.0\.1:\d+))")))
        << *banner;
    const std::string base = match[1];

    // Both addresses are built on the sink's own, so the application under test talks to this
    // process only. The session id stands in the body of the report and in the path of the mark,
    // and both are checked below.
    const nlohmann::json intent = {{"sessionId", "E2E-1"},
                                   {"reportsUrl", base + "/reports"},
                                   {"finishedUrl", base + "/sessions/E2E-1/finished"},
                                   {"lang", "cs-CZ"},
                                   {"runTime", "10min"}};
    ASSERT_EQ(RunVr(session.scene, session.scenario, {"--intent-json", intent.dump()}), 0) << output_;
    EXPECT_NE(output_.find("Scenario passed"), std::string::npos) << output_;

    // The sink leaves after answering both requests.
    sink.ReadRest(15s);
    ASSERT_EQ(sink.Wait(5s), 0);

    // Read only after the sink has exited, when its file is complete.
    std::ifstream lines(out);
    std::vector<nlohmann::json> requests;
    for (std::string line; std::getline(lines, line);)
        requests.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(requests.size(), 2u);
    const nlohmann::json* post = nullptr;
    const nlohmann::json* put = nullptr;
    // Sorts the two by method, so they may arrive in either order. Whatever is not a POST lands in
    // put, which is why its method is checked again below; two POSTs would leave put null and fail
    // the next assertion.
    for (const auto& request : requests)
        (request["method"] == "POST" ? post : put) = &request;
    ASSERT_TRUE(post && put);

    EXPECT_EQ((*post)["path"], "/reports");
    EXPECT_EQ((*post)["contentType"], "application/json");
    // The body is recorded as a string and needs a parse of its own, while the report stands
    // beside it as JSON already.
    const auto envelope = nlohmann::json::parse((*post)["body"].get<std::string>());
    EXPECT_EQ(envelope["sessionId"], "E2E-1");
    EXPECT_EQ(envelope["version"], "1.0.0");
    EXPECT_EQ(envelope["ordinal"], 1);
    const auto& report = (*post)["report"];
    EXPECT_EQ(report["OdkryvaniId"], 11111);
    EXPECT_EQ(report["FinalResult"], "Dokončeno");
    EXPECT_EQ(report["GameTime"], 0.0);

    EXPECT_EQ((*put)["method"], "PUT");
    EXPECT_EQ((*put)["path"], "/sessions/E2E-1/finished");
    EXPECT_EQ((*put)["contentType"], "application/json");
    // This compares the body character for character, and the next check compares its meaning. If
    // only this one fails, the difference is in the formatting.
    EXPECT_EQ((*put)["body"], R"({"completed":true})");
    EXPECT_EQ(nlohmann::json::parse((*put)["body"].get<std::string>()),
              nlohmann::json({{"completed", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, FinishedSessions,
    ::testing::Values(FinishedSession{"Training", "training.json", "training.finish.json"},
                      FinishedSession{"Positioning", "positioning.json", "positioning.finish.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other training scenarios: focus loss without a configuration, and the structure scenes.
TEST_F(TrainingSessionTest, TheOtherTrainingScenariosPass) {
    const std::pair<const char*, const char*> runs[] = {{"training.json", "training.focus.json"},
                                                        {"Structure_01.json", "training.structures.json"}};
    for (const auto& [scene, scenario] : runs) {
        // Names the scenario in a failure message. EXPECT rather than ASSERT lets the second
        // scenario run even if the first one fails.
        SCOPED_TRACE(scenario);
        EXPECT_EQ(RunVr(scene, scenario), 0) << output_;
    }
}

// The outbox across two runs of the application: what could not be sent while the sink was down
// reaches it when the application starts again after the sink came up.
TEST_F(TrainingSessionTest, ReportsSentWhileTheSinkIsDownArriveAtTheNextStart) {
    const fs::path data = dir_ / "data";
    const fs::path out = dir_ / "reports.jsonl";
    // Built in place inside an optional, so that the port can be given up in the middle of the
    // test.
    std::optional<test::RefusingPort> down(std::in_place);
    // The sink must later come up on this very port, because the configuration of both runs names
    // it.
    const int port = down->port();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const nlohmann::json intent = {{"sessionId", "E2E-OUTBOX"},
                                   {"reportsUrl", base + "/reports"},
                                   {"finishedUrl", base + "/sessions/E2E-OUTBOX/finished"},
                                   {"outbox", "on"}};
    // Both runs share the configuration and the data directory; the directory carries the stored
    // requests from the first run to the second.
    const std::vector<std::string> common = {"--intent-json", intent.dump(), "--data", data.string()};

    auto first = common;
    first.insert(first.end(), {"--log", (dir_ / "first.log").string()});
    // The run has to end with 0 although neither request can be delivered: an unreachable sink
    // must not fail the session.
    ASSERT_EQ(RunVr("training.json", "training.finish.json", first), 0) << output_;
    // Counts the .entry files anew on each call and passes over other files: 2 after the first
    // run, 0 after the second. If the outbox directory doesn't exist the iterator throws, which
    // fails the test too.
    const auto stored = [&] {
        std::size_t entries = 0;
        for (const auto& item : fs::directory_iterator(data / "outbox"))
            entries += item.path().extension() == ".entry";
        return entries;
    };
    EXPECT_EQ(stored(), 2u) << "the report and the mark wait on disk";

    // The port has to be released before the sink can bind it.
    down.reset();
    std::optional<test::Subprocess> sink;
    ASSERT_FALSE(StartSink(sink, {"--port", std::to_string(port), "--out", out.string(), "--exit-after", "2",
                                  "--drop-duplicates"})
                     .empty());

    // A start that plays no session: only what is stored goes out.
    auto second = common;
    // An empty scenario makes RunVr leave out --scenario, and --seconds ends the run instead. A
    // log of its own makes sure that the line searched for below was written by this second start.
    second.insert(second.end(), {"--seconds", "1", "--log", (dir_ / "second.log").string()});
    ASSERT_EQ(RunVr("training.json", "", second), 0) << output_;
    // The sink ends after its second request, so its exit shows that both stored requests have
    // arrived.
    sink->ReadRest(15s);
    ASSERT_EQ(sink->Wait(5s), 0);

    const auto requests = Recorded(out);
    ASSERT_EQ(requests.size(), 2u);
    // The order of arrival is left open. Two requests that give a set of two methods mean exactly
    // one of each.
    std::set<std::string> methods;
    for (const auto& request : requests) {
        methods.insert(request["method"]);
        EXPECT_EQ(request["idempotencyKey"].get<std::string>().size(), 36u);
        if (request["method"] == "POST") {
            EXPECT_EQ(request["report"]["FinalResult"], "Dokončeno");
            EXPECT_EQ(nlohmann::json::parse(request["body"].get<std::string>())["sessionId"], "E2E-OUTBOX");
        }
    }
    EXPECT_EQ(methods, (std::set<std::string>{"POST", "PUT"}));
    // A delivered request must leave the disk, or the next start would send it again.
    EXPECT_EQ(stored(), 0u);
    std::ifstream log(dir_ / "second.log");
    const std::string secondLog{std::istreambuf_iterator<char>(log), {}};
    // The log line ties the delivery to the outbox.
    EXPECT_NE(secondLog.find("OUTBOX Resending "), std::string::npos) << secondLog;
}

} // namespace
} // namespace tavrel
