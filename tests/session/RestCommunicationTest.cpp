/*
 * Runs RestCommunication and GameManager against a local test server and checks what comes out in
 * three places: the lines in the log sink, the label the uploader mirrors to, and the requests the
 * server recorded. PostData and PostJsonRequestSynchronous are judged as soon as they return,
 * while the PUT and PostDataFinish deliver their outcome on the main thread, so those tests keep
 * running frames until it shows in the log. Addresses and the session identifier come from
 * process-wide configuration, which ScopedSession fills before the world exists and resets after
 * it. A test that sends twice clears the log in between, or an old line would satisfy the next
 * check.
 */
#include "session/RestCommunication.h"

#include "ReportServer.h"
#include "SessionFixture.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "session/GameManager.h"
#include "session/GlobalsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The fixed date makes two calls give identical bytes, so a test can build the expected body apart
// from the one PostData sends.
TileGameScore FinishedScore(std::string date = "D") {
    TileGameScore score;
    score.OdkryvaniId = 11111;
    score.DateAndTime = std::move(date);
    score.FinalResult = "Dokončeno";
    return score;
}

// Bytes of a multi-byte character fail on either kind of char: 0xC4 is negative where char is
// signed, so below 32, and 196 where it is unsigned, so above 126.
bool PrintableAscii(const std::string& text) {
    for (const char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

struct EnvelopeCase {
    const char* name;
    std::optional<std::string> sessionId;
    std::string expected; // exact body; empty: only the decoded identifier is checked
};

TEST(ScoreReport, EnvelopeBytes) {
    const std::string reportData =
        R"("{\"OdkryvaniId\":11111,\"DateAndTime\":\"D\",\"GameTime\":0.0,\"AppTime\":0.0,\"FinalResult\":\"Dokon\u010deno\"}")";
    const EnvelopeCase cases[] = {
        {"plain identifier", "S1",
         R"({ "sessionId": "S1","version": "1.0.0","ordinal": 1,"reportData": )" + reportData + "}"},
        {"absent identifier", std::nullopt,
         R"({ "sessionId": "","version": "1.0.0","ordinal": 1,"reportData": )" + reportData + "}"},
        // Would break the envelope if copied verbatim.
        {"quote, backslash, line feed and non-ASCII", "a\"b\\c\nd\xC4\x8D", ""},
        {"bytes that are not UTF-8", "id\xFF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scoped to one pass of the loop, so the configuration is reset before the next identifier
        // is set. No addresses are needed because the body is only built, not sent.
        test::ScopedSession session(c.sessionId, std::nullopt, std::nullopt);
        const std::string body = RestCommunication::BuildScoreReport(FinishedScore());
        if (!c.expected.empty()) {
            EXPECT_EQ(body, c.expected);
        }
        EXPECT_TRUE(PrintableAscii(body)) << body;
        const auto envelope = nlohmann::json::parse(body);
        // Bytes that are not UTF-8 cannot come back unchanged from JSON, so that case only has to
        // parse. The std::string operand makes this a comparison of text, not of pointers.
        if (c.sessionId && c.name != std::string("bytes that are not UTF-8")) {
            EXPECT_EQ(envelope["sessionId"], *c.sessionId);
        }
        EXPECT_EQ(envelope["version"], "1.0.0");
        EXPECT_EQ(envelope["ordinal"], 1);
        // The first parse yields reportData as a string; only a second parse reaches the record's
        // fields.
        const auto record = nlohmann::json::parse(envelope["reportData"].get<std::string>());
        EXPECT_EQ(record["FinalResult"], "Dokončeno");
    }
}

class RestCommunicationTest : public ::testing::Test {
protected:
    // The marker text tells a label that was never written from one that was written. Both
    // references are already bound here, since members are initialised before this body runs.
    RestCommunicationTest() {
        rest.TmErrory = &label;
        label.text = "untouched";
    }

    std::vector<std::string> Lines() { return world.log.sink().Lines(); }
    // Runs frames for up to five seconds of real time. It returns at once if the text is already
    // in the log, so clear the sink first when an earlier line would match.
    bool WaitLogged(const std::string& text) {
        return test::FramesUntil(world.runtime, [&] { return world.Logged(text); });
    }
    // PostData's wall-clock duration.
    Clock::duration TimedPostData() {
        const auto start = Clock::now();
        rest.PostData(FinishedScore());
        return Clock::now() - start;
    }

    // The server outlives the world, so a request of a test that ends early is never cut by it.
    test::ReportServer server;
    // Members are built in this order and destroyed in reverse. The session needs the server's
    // addresses, and it must be in place before the world and still there while the world is torn
    // down.
    test::ScopedSession session{"S1", server.Url("/ok"), server.Url("/ok")};
    test::TestWorld world;
    RestCommunication& rest = world.Create("GM").AddComponent<RestCommunication>();
    TextLabel& label = world.Create("Errors").AddComponent<TextLabel>();
};

TEST_F(RestCommunicationTest, PostDataSendsTheReportAndLogsTheAnswerBeforeReturning) {
    rest.reportToTextMesh = true;
    // Built separately from the send, so the same bytes can be looked for both in the log and in
    // the request the server received.
    const std::string body = RestCommunication::BuildScoreReport(FinishedScore());
    rest.PostData(FinishedScore());

    // No frame has run since the call, so the flag, the label and all four log lines must have
    // been settled inside PostData itself.
    EXPECT_FALSE(rest.sending);
    EXPECT_EQ(label.text, "Received: received");
    const std::vector<std::string> expected = {
        "WEBREQUEST BEFORE WEBREQUEST", "WEBREQUEST Sending data" + body,
        "WEBREQUEST URL" + server.Url("/ok"), "WEBREQUEST Received: 200:received"};
    EXPECT_EQ(Lines(), expected);

    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/ok");
    EXPECT_EQ(received[0].body, body);
    // Counted as well as compared, because a second header with the same value would pass the
    // comparison alone.
    EXPECT_EQ(received[0].HeaderCount("Content-Type"), 1u);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");

    // The completion the client posted for the same answer must not log it a second time.
    world.Frames(2);
    EXPECT_EQ(Lines().size(), expected.size());
}

TEST_F(RestCommunicationTest, AnHttpErrorStatusIsLoggedLikeAnAnswer) {
    for (const bool mirror : {true, false}) {
        SCOPED_TRACE(mirror ? "reportToTextMesh" : "no label");
        // Without this the first pass's line would satisfy the second pass, and its label text
        // would hide whether the second one wrote anything.
        world.log.sink().Clear();
        label.text = "untouched";
        rest.reportToTextMesh = mirror;
        rest.PostJsonRequestSynchronous(server.Url("/status/500"), "{}");
        EXPECT_TRUE(world.Logged("WEBREQUEST Received: 500:T"));
        EXPECT_EQ(label.text, mirror ? "Received: T" : "untouched");
        // A status of 500 is still an answer; the error wording is kept for requests that got
        // none.
        EXPECT_FALSE(world.Logged("Error While Sending"));
    }
}

TEST_F(RestCommunicationTest, ThePutReturnsAtOnceAndLogsItsAnswerInALaterFrame) {
    rest.reportToTextMesh = true;
    rest.ThisSceneEnd();
    rest.PostJsonRequestNotAsync(server.Url("/ok"), "");
    // Holds however fast the server answers, because no frame has run yet to deliver the
    // completion.
    EXPECT_FALSE(world.Logged("Received: "));
    // Waiting for the server first separates the two stages: both requests have arrived before
    // frames are run to collect their answers.
    ASSERT_TRUE(server.WaitForRequests(2));
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return world.log.sink().Count() >= 2; }));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Received: received", "Received: received"}));
    EXPECT_EQ(label.text, "Received: received");

    std::vector<std::string> bodies;
    for (const auto& request : server.Received()) {
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        bodies.push_back(request.body);
    }
    // The two requests may arrive in either order. After the shared brace, a quote sorts before a
    // closing brace, so the completed mark comes first.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"completed":true})", "{}"}));
}

TEST_F(RestCommunicationTest, PostDataFinishLogsTheBodyAndReturnsBeforeTheAnswer) {
    const std::string body = RestCommunication::BuildScoreReport(FinishedScore());
    rest.sending = true; // left over from an unanswered PostData
    rest.PostDataFinish(FinishedScore());
    rest.ThisSceneEnd();
    // These are all the lines before any frame runs: the body stands without a prefix here, unlike
    // in PostData, and ThisSceneEnd adds nothing yet.
    EXPECT_EQ(Lines(), (std::vector<std::string>{body, "WEBREQUEST BEFORE WEBREQUEST"}));
    ASSERT_TRUE(WaitLogged("WEBREQUEST Received: 200:received"));
    // The two waits cannot be met by the same line, since the POST's line has the status between
    // "Received: " and the body.
    ASSERT_TRUE(WaitLogged("Received: received"));
    // The stale flag must be down once the answer is logged, or the uploader would look busy for
    // good.
    EXPECT_FALSE(rest.sending);
    ASSERT_TRUE(server.WaitForRequests(2));
}

struct RefusedCase {
    const char* name;
    std::optional<std::string> url; // as configured
    const char* reason;             // part of the error text
};

// Requests that cannot be made end as network errors at once, whatever the method.
TEST_F(RestCommunicationTest, UnusableAddressesEndAsNetworkErrorsAtOnce) {
    test::RefusingPort closed;
    const RefusedCase cases[] = {
        {"closed port", closed.Url("/ok"), ""},
        {"file URL", "file:///etc/passwd", "scheme"},
        {"other scheme", "ftp://127.0.0.1/report", "scheme"},
        {"absent address", std::nullopt, ""},
    };
    rest.reportToTextMesh = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.log.sink().Clear();
        // Both addresses are changed because PostData uses the first and ThisSceneEnd the second.
        GlobalsManager::ConfigurationManager().set_ReportsUrl(c.url);
        GlobalsManager::ConfigurationManager().set_FinishedUrl(c.url);
        // A request that cannot be made must not sit out the wait that an unanswered one does.
        EXPECT_LT(TimedPostData(), 5s);
        EXPECT_FALSE(rest.sending);
        const auto lines = Lines();
        // An assertion that stops the test, because the checks below index up to the fourth line.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[2], "WEBREQUEST URL" + c.url.value_or(""));
        // rfind with position 0 tests only the start of the line, so this means "begins with".
        EXPECT_EQ(lines[3].rfind("Error While Sending: ", 0), 0u) << lines[3];
        EXPECT_NE(lines[3].find(c.reason), std::string::npos) << lines[3];
        // An error reaches the label as the whole log line, whereas an answer is shown there
        // without the prefix and status.
        EXPECT_EQ(label.text, lines[3]);

        // Removes PostData's error line, so the wait below can only be met by the one from
        // ThisSceneEnd.
        world.log.sink().Clear();
        rest.ThisSceneEnd();
        ASSERT_TRUE(WaitLogged("Error While Sending: "));
    }
    EXPECT_TRUE(server.Received().empty());
}

struct FailureCase {
    const char* name;
    std::string path;
    std::string outcome; // prefix of the outcome line
};

// Whatever the server does, PostData comes back within its bound, nothing crashes and the outcome
// is in the log when it returns. (A server that never answers is the next test.)
TEST_F(RestCommunicationTest, FailureMatrix) {
    test::RefusingPort closed;
    const FailureCase cases[] = {
        {"refused connection", "", "Error While Sending: "},
        {"reset in the middle of the answer", "/cut", "Error While Sending: "},
        {"404", "/status/404", "WEBREQUEST Received: 404:T"},
        {"500", "/status/500", "WEBREQUEST Received: 500:T"},
        {"10 MB answer", "/big", "WEBREQUEST Received: 200:bbbb"},
    };
    rest.reportToTextMesh = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.log.sink().Clear();
        GlobalsManager::ConfigurationManager().set_ReportsUrl(c.path.empty() ? closed.Url("/ok")
                                                                             : server.Url(c.path));
        // The extra half second allows for scheduling; the wait itself is the uploader's own
        // limit.
        EXPECT_LE(TimedPostData(), RestCommunication::kSynchronousWait + 500ms);
        EXPECT_FALSE(rest.sending);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3].rfind(c.outcome, 0), 0u) << lines[3].substr(0, 200);
        if (c.path == "/big") {
            // One line stays readable: the body is cut, and the note says how long it was.
            const std::string prefix = "WEBREQUEST Received: 200:";
            // Takes the prefix, kLoggedBodyBytes characters and one more. That last one must be
            // the full stop that begins the note, which proves the cut falls exactly at the limit
            // and not later.
            EXPECT_EQ(lines[3].substr(0, prefix.size() + RestCommunication::kLoggedBodyBytes + 1),
                      prefix + std::string(RestCommunication::kLoggedBodyBytes, 'b') + ".");
            EXPECT_NE(lines[3].find(std::to_string(test::ReportServer::kBigBody) + " bytes"),
                      std::string::npos);
            // Leaves at most 63 characters for the note, so the line's length does not grow with
            // the answer.
            EXPECT_LT(lines[3].size(), prefix.size() + RestCommunication::kLoggedBodyBytes + 64);
            // The cut applies to the log only: the label holds the ten characters of "Received: "
            // and then every byte of the body.
            EXPECT_EQ(label.text.size(), std::string("Received: ").size() + test::ReportServer::kBigBody)
                << "the label shows the whole answer";
        }
    }
}

TEST_F(RestCommunicationTest, AnUnansweredReportReleasesTheCallerAfterTenSecondsAndIsLoggedLater) {
    GlobalsManager::ConfigurationManager().set_ReportsUrl(server.Url("/stall"));
    const auto waited = TimedPostData();
    // The lower bound shows that the caller really waited and did not fail early; the upper one
    // shows that it was let go.
    EXPECT_GE(waited, RestCommunication::kSynchronousWait);
    EXPECT_LT(waited, RestCommunication::kSynchronousWait + 1500ms);
    // Giving up the wait does not end the request, so the flag stays up until the answer is
    // handled.
    EXPECT_TRUE(rest.sending);
    EXPECT_FALSE(world.Logged("WEBREQUEST Received"));

    server.Release();
    // The late answer is logged from a frame run here, and handling it also lowers the flag.
    ASSERT_TRUE(WaitLogged("WEBREQUEST Received: 200:late"));
    EXPECT_FALSE(rest.sending);
}

TEST_F(RestCommunicationTest, ARequestInFlightWhenTheUploaderGoesIsStillDeliveredAndLogged) {
    rest.reportToTextMesh = true;
    rest.PostDataFinish(FinishedScore());
    rest.ThisSceneEnd();
    // Nothing below may use rest, which belongs to the destroyed object. The label sits on an
    // object of its own, so it can still be read.
    world.scene().Destroy(rest.gameObject());
    world.Frames(1);
    ASSERT_TRUE(WaitLogged("WEBREQUEST Received: 200:received"));
    ASSERT_TRUE(WaitLogged("Received: received"));
    EXPECT_EQ(server.Received().size(), 2u);
    EXPECT_EQ(label.text, "untouched") << "the uploader had gone; its label is not written";
}

// A frame loop with a stalled server behind it: neither the scene switch nor the end waits on the
// network beyond the exit's grace, and each request still ends in exactly one outcome line.
TEST_F(RestCommunicationTest, AStalledServerHoldsUpNeitherASceneSwitchNorTheEnd) {
    GlobalsManager::ConfigurationManager().set_ReportsUrl(server.Url("/stall"));
    GlobalsManager::ConfigurationManager().set_FinishedUrl(server.Url("/stall"));
    // The switch needs a loader, and an empty scene is enough. Once it is requested, rest and
    // label belong to the scene being left and are not used again.
    world.runtime.SetSceneLoader([](const std::string& name) { return std::make_unique<Scene>(name); });
    rest.PostDataFinish(FinishedScore());
    rest.ThisSceneEnd();
    ASSERT_TRUE(server.WaitForRequests(1)); // the server answers one at a time: the mark waits behind

    world.runtime.RequestSceneLoad("Structure_02");
    Clock::duration longestGap{};
    auto last = Clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        world.Frames(1);
        const auto now = Clock::now();
        // The longest single gap is kept, not the average, so one blocked frame among ten is
        // enough to fail.
        longestGap = std::max(longestGap, now - last);
        last = now;
    }
    EXPECT_EQ(world.scene().name(), "Structure_02");
    EXPECT_LT(longestGap, 100ms);
    // The scene switch must leave both requests in flight, not end them with an error.
    EXPECT_FALSE(world.Logged("Error While Sending"));

    constexpr auto grace = 300ms;
    const auto start = Clock::now();
    // Settle takes a point in time, not a duration, so start is read first. The result counts both
    // requests given up: the stalled report and the mark queued behind it.
    EXPECT_EQ(world.runtime.context().Service<net::HttpClient>().Settle(start + grace), 2u);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, grace);
    EXPECT_LT(waited, grace + 1s);
    // Settle leaves the abandoned outcomes on the main thread's queue. No frame follows to run
    // them, so the queue is emptied by hand before the log is read.
    world.runtime.context().mainThread().Drain();

    std::size_t outcomes = 0;
    for (const auto& line : Lines()) {
        if (line.rfind("Error While Sending: ", 0) == 0) {
            ++outcomes;
            EXPECT_NE(line.find("abandoned"), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("Received"), std::string::npos) << line;
    }
    EXPECT_EQ(outcomes, 2u);
}

struct ForgeryCase {
    const char* name;
    std::string path;     // the answer's route; empty: the configured address is the attack
    std::string url;      // configured address when `path` is empty
    const char* expected; // the outcome line, exactly
};

// Outside text never adds a line of its own or reaches the terminal raw: one event, one line.
TEST_F(RestCommunicationTest, OutsideTextCannotForgeOrColourTheLog) {
    const std::string ok = server.Url("/ok");
    // Both bad addresses extend a working one, so the control character is the only reason to
    // refuse them. The NUL is added as a one-character std::string because appending a "\0"
    // literal would add nothing.
    const ForgeryCase cases[] = {
        {"answer body with line breaks and escape sequences", "/hostile", "",
         "WEBREQUEST Received: 200:ok\\nWEBREQUEST Received: 200:forged\\r\\n\\x1b[31mred\\x1b[0m"},
        {"address with CR LF", "", ok + "\r\nWEBREQUEST Received: 200:forged",
         "Error While Sending: malformed URL: contains a control character"},
        {"address with a NUL, which would cut it", "", ok + std::string(1, '\0') + ".evil.example",
         "Error While Sending: malformed URL: contains a control character"},
    };
    rest.reportToTextMesh = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.log.sink().Clear();
        rest.PostJsonRequestSynchronous(c.path.empty() ? c.url : server.Url(c.path), "{}");
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 4u);
        // Control characters appear as visible text: a line feed becomes a backslash and an n, so
        // the forged part stays inside the one line.
        EXPECT_EQ(lines[3], c.expected);
        // Covers the lines before the outcome too, as the address is logged before it is refused.
        // The set is given its length of 4 because it contains a NUL.
        for (const auto& line : lines)
            EXPECT_EQ(line.find_first_of(std::string("\r\n\x1b\0", 4)), std::string::npos) << line;
        if (!c.path.empty()) {
            // Escaping is for the log alone; the label receives the body exactly as sent.
            EXPECT_EQ(label.text, std::string("Received: ") + test::ReportServer::kHostileBody);
        }
    }
    EXPECT_EQ(server.Received().size(), 1u) << "only the hostile answer's request was sent";
}

class GameManagerTest : public RestCommunicationTest {
protected:
    // The caller picks the object, which decides whether a RestCommunication sits beside the
    // manager. Call it before the first frame, when the manager looks for that component and reads
    // the configuration.
    GameManager& Manager(GameObject& on) {
        GameManager& manager = on.AddComponent<GameManager>();
        manager.DebugText = &debug;
        manager.ErrorText = &errors;
        debug.text = "debug";
        return manager;
    }
    TextLabel& debug = world.Create("Debug").AddComponent<TextLabel>();
    TextLabel& errors = world.Create("ErrorText").AddComponent<TextLabel>();
};

TEST_F(GameManagerTest, ReadsTheLaunchConfigurationBeforeItsFirstFrame) {
    // Must be set before the first frame. A7 differs from the fixture's S1, so finding it later
    // proves that the launch configuration replaced the earlier value.
    LaunchIntent::SetSource(
        std::make_shared<CommandLineIntentSource>(R"({"sessionId":"A7","reportsUrl":")" + server.Url("/ok") +
                                                  R"(","finishedUrl":")" + server.Url("/ok") + "\"}"));
    GameManager& manager = Manager(rest.gameObject());
    world.Frames(1);
    EXPECT_EQ(manager.RestComun.get(), &rest);
    EXPECT_EQ(debug.text, "");
    EXPECT_FALSE(world.Logged("No intend. No config."));
    EXPECT_EQ(GlobalsManager::ConfigurationManager().SessionID(), "A7");

    manager.MetodaKdyzChciPosilatVysledky();
    // No waiting is needed, because this send returns only after the server has answered.
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(server.Received()[0].body)["sessionId"], "A7");
}

TEST_F(GameManagerTest, WithoutALaunchConfigurationItLogsAndLeavesTheLabel) {
    Manager(rest.gameObject());
    world.Frames(1);
    EXPECT_TRUE(world.Logged("No intend. No config."));
    EXPECT_EQ(debug.text, "debug");
}

TEST_F(GameManagerTest, AFailedFinishMarkShowsItsErrorInsteadOfFailing) {
    GameManager& manager = Manager(world.Create("Alone")); // no RestCommunication beside it
    world.Frames(1);
    manager.UkonceniAplikace();
    // The call must return normally and name the missing component in the label.
    EXPECT_NE(errors.text.find("RestCommunication"), std::string::npos) << errors.text;

    // Supplying the uploader afterwards is enough for the same manager to succeed on the next
    // call.
    manager.RestComun = &rest;
    errors.text = "";
    manager.UkonceniAplikace();
    ASSERT_TRUE(WaitLogged("Received: received"));
    EXPECT_EQ(errors.text, "");
}

} // namespace
} // namespace tavrel
