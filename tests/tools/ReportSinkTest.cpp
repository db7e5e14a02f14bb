/*
 * Exercises the report sink at three levels: decoding one request in memory, serving real HTTP on
 * loopback, and, when an executable path is compiled in, running the program as a child process.
 * The serving tests bind port 0 so that the system picks a free port, then let the sink run on a
 * second thread while the test thread plays the client. What the sink recorded is read back from a
 * JSON-lines file whose name is unique to the process and the test. Bind has to come before Run,
 * and the running thread has to be joined before its console text is read.
 */
#include "report-sink/ReportSink.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tavrel::reportsink {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The envelope exactly as a session sends it: one space after the brace and the colons that the
// sender writes, reportData a JSON text in a string, č escaped as \u010d.
const std::string kEnvelope =
    R"({ "sessionId": "S1","version": "1.0.0","ordinal": 1,"reportData": )"
    R"("{\"OdkryvaniId\":11111,\"DateAndTime\":\"2024-03-05T14:07:09.1234567+01:00\",)"
    R"(\"GameTime\":125.0,\"AppTime\":0.0,\"FinalResult\":\"Dokon\\u010deno\"}"})";

TEST(RecordedRequestTest, DecodesTheReportInsideTheEnvelope) {
    const auto recorded = RecordedRequest::Decode("t", "POST", "/reports", "application/json", kEnvelope);
    // Fatal on purpose: the loop and the lookups below need an object, and the note tells why
    // decoding gave none.
    ASSERT_TRUE(recorded.report.is_object()) << recorded.note;
    EXPECT_TRUE(recorded.note.empty());
    std::vector<std::string> keys;
    for (const auto& [key, value] : recorded.report.items())
        keys.push_back(key);
    // This is the order of the keys in the sent text. Sorted by name, AppTime would come first, so
    // the report has to sit in a JSON type that keeps insertion order.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"OdkryvaniId", "DateAndTime", "GameTime", "AppTime", "FinalResult"}));
    EXPECT_EQ(recorded.report["OdkryvaniId"], 11111);
    EXPECT_EQ(recorded.report["FinalResult"], "Dokon\xc4\x8d"
                                              "eno");

    const std::string block = recorded.ToReadableBlock();
    EXPECT_NE(block.find("sessionId: S1"), std::string::npos) << block;
    EXPECT_NE(block.find("  FinalResult: Dokon\xc4\x8d"
                         "eno"),
              std::string::npos)
        << block;
    EXPECT_NE(block.find("  GameTime: 125.0"), std::string::npos) << block;

    const Json line = Json::parse(recorded.ToJsonLine());
    // The line carries the body as it was received, escapes included, next to the decoded report,
    // so nothing is lost if decoding changes.
    EXPECT_EQ(line["body"], kEnvelope);
    EXPECT_EQ(line["report"], recorded.report);
    EXPECT_FALSE(line.contains("note"));
}

TEST(RecordedRequestTest, WhatCannotBeDecodedIsKeptWithANote) {
    struct Case {
        const char* why;
        std::string body;
        std::string noteStart; // empty: no note expected
    };
    // The first case is valid JSON without reportData, which is no error and so gets no note. The
    // cut at 40 characters ends just after the quote that opens the "ordinal" key. The binary body
    // is built with an explicit length, since its first byte is zero and a plain C string would
    // end there and only repeat the empty case.
    const std::vector<Case> cases = {
        {"finished mark", R"({"completed":true})", ""},
        {"empty body", "", "body is not JSON"},
        {"truncated envelope", kEnvelope.substr(0, 40), "body is not JSON"},
        {"reportData not JSON", R"({"sessionId":"S1","reportData":"{\"OdkryvaniId\":"})",
         "reportData is not JSON"},
        {"reportData not a string", R"({"sessionId":"S1","reportData":{"OdkryvaniId":1}})",
         "reportData is not a string"},
        {"not UTF-8", std::string("{\"reportData\":\"\xff\xfe\"}"), "body is not JSON"},
        {"binary", std::string("\x00\x01\xff", 3), "body is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto recorded = RecordedRequest::Decode("t", "POST", "/r", "", c.body);
        EXPECT_TRUE(recorded.report.is_null());
        // Only the start is compared, so a parser's own message may follow it. With an empty
        // noteStart this compares two empty strings and cannot fail; the next check is the one
        // that catches an unexpected note.
        EXPECT_EQ(recorded.note.substr(0, c.noteStart.size()), c.noteStart);
        EXPECT_EQ(recorded.note.empty(), c.noteStart.empty()) << recorded.note;
        // Every request gets a parseable line and a block, whatever its bytes.
        Json line;
        // The bodies with invalid UTF-8 are the hard ones here, because nlohmann's dump throws on
        // such bytes by default.
        ASSERT_NO_THROW(line = Json::parse(recorded.ToJsonLine()));
        EXPECT_TRUE(line["report"].is_null());
        EXPECT_NO_THROW(recorded.ToReadableBlock());
    }
}

// A sink serving on a thread of its own until it stops by itself or is stopped.
struct RunningSink {
    // The thread starts only if Bind gave a port. After a failed Bind, runner stays unjoinable and
    // Join skips it, so a test can still assert on port and return early.
    explicit RunningSink(const SinkOptions& options) : sink(options, console), port(sink.Bind()) {
        if (port > 0) runner = std::thread([this] { sink.Run(); });
    }
    ~RunningSink() { Join(); }
    // May run more than once: a test can call it, or join runner itself, and the destructor then
    // calls it again. Without the join, destroying a running std::thread would end the whole test
    // program.
    void Join() {
        sink.Stop();
        if (runner.joinable()) runner.join();
    }
    // The order of the members matters: console must exist before the sink that writes to it, the
    // sink before Bind fills port, and destruction goes the other way round.
    std::ostringstream console;
    ReportSink sink;
    int port;
    std::thread runner;
};

class ReportSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel out of each other's files.
        outPath_ = std::filesystem::temp_directory_path() /
                   ("tavrel-report-sink-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::filesystem::remove(outPath_);
    }
    void TearDown() override { std::filesystem::remove(outPath_); }

    SinkOptions Options() const {
        SinkOptions options;
        options.port = 0;
        options.outPath = outPath_.string();
        return options;
    }

    // Opens the file afresh on each call, so it can be polled while a sink is still writing. A
    // file that does not exist yet gives an empty list; a line that is not JSON throws and fails
    // the test.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::ifstream in(outPath_);
        for (std::string text; std::getline(in, text);)
            lines.push_back(Json::parse(text));
        return lines;
    }

    std::filesystem::path outPath_;
};

TEST_F(ReportSinkTest, RecordsAndAnswersUntilTheRequestedCount) {
    SinkOptions options = Options();
    // An error status must not keep the sink from recording, so the test asks for 500 and still
    // expects both lines.
    options.status = 500;
    options.answerBody = "T";
    options.exitAfter = 2;
    RunningSink running(options);
    ASSERT_GT(running.port, 0);

    httplib::Client client("127.0.0.1", running.port);
    auto posted = client.Post("/api/reports", kEnvelope, "application/json");
    auto put = client.Put("/api/finished", R"({"completed":true})", "application/json");
    running.runner.join(); // returns by itself after the second answer

    // An httplib result is empty when no answer arrived, so it has to be tested before it is
    // dereferenced.
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 500);
    EXPECT_EQ(posted->body, "T");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 500);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["path"], "/api/reports");
    EXPECT_EQ(lines[0]["contentType"], "application/json");
    EXPECT_EQ(lines[0]["report"]["OdkryvaniId"], 11111);
    EXPECT_EQ(lines[1]["method"], "PUT");
    EXPECT_EQ(lines[1]["body"], R"({"completed":true})");
    EXPECT_TRUE(lines[1]["report"].is_null());
    EXPECT_NE(running.console.str().find("== PUT /api/finished"), std::string::npos) << running.console.str();
    EXPECT_EQ(running.sink.Answered(), 2u);
}

TEST_F(ReportSinkTest, StopEndsADelayedAnswerInsteadOfWaitingItOut) {
    SinkOptions options = Options();
    // Four times the 30 s allowed below, so a Stop that waits the delay out cannot pass.
    options.delaySeconds = 120;
    std::ostringstream console;
    ReportSink sink(options, console);
    const int port = sink.Bind();
    ASSERT_GT(port, 0);
    std::thread runner([&] { sink.Run(); });
    // The post blocks while the sink holds its answer back, hence a thread of its own. How it ends
    // is not checked, only that it ends.
    std::thread sender([port] {
        httplib::Client client("127.0.0.1", port);
        client.Post("/reports", kEnvelope, "application/json");
    });
    // The request is recorded before the delay starts.
    for (int i = 0; i < 5000 && Lines().empty(); ++i)
        std::this_thread::sleep_for(1ms);
    // The loop above gives the sink at least 5 s, 5000 sleeps of 1 ms, to write the line. Once it
    // is there, the request has been taken in and Stop meets it unanswered.
    ASSERT_EQ(Lines().size(), 1u);

    const auto start = std::chrono::steady_clock::now();
    sink.Stop();
    runner.join();
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

// Clients that connect and then dribble a byte now and then each hold a worker; a normal report
// still gets one.
TEST_F(ReportSinkTest, StalledConnectionsDoNotMakeAReportWait) {
    RunningSink running(Options());
    ASSERT_GT(running.port, 0);
    std::vector<int> stalled;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(running.port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        stalled.push_back(fd);
    }
    std::atomic<bool> dribbling{true};
    // A lone "P" every 300 ms never completes a request line, yet keeps each connection active.
    // MSG_NOSIGNAL matters because the sink may close one of them, and a plain send would then
    // raise SIGPIPE and kill the test program.
    std::thread dribbler([&] {
        while (dribbling) {
            for (const int fd : stalled)
                ::send(fd, "P", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(300ms);
        }
    });
    httplib::Client client("127.0.0.1", running.port);
    // Bounds the wait, so a sink with no worker left fails the test instead of hanging it.
    client.set_read_timeout(15, 0);
    const auto posted = client.Post("/reports", kEnvelope, "application/json");
    // The dribbler has to end before the sockets are closed, or it would write to closed or reused
    // descriptors. The answer is asserted only after this cleanup, since a failed ASSERT returns
    // at once and would leave the thread unjoined.
    dribbling = false;
    dribbler.join();
    for (const int fd : stalled)
        ::close(fd);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
}

// Of the seven sends, the first two fail with 503 and are not recorded. The third records k1, the
// fourth is answered 200 but dropped as a duplicate, then k2 and the two without a key are
// recorded: four lines. A failed request must not mark its key as seen, or the retry that succeeds
// would be lost.
TEST_F(ReportSinkTest, FailsTheFirstRequestsAndRecordsEachIdempotencyKeyOnce) {
    SinkOptions options = Options();
    options.failFirst = 2;
    options.dropDuplicates = true;
    RunningSink running(options);
    ASSERT_GT(running.port, 0);

    httplib::Client client("127.0.0.1", running.port);
    const struct {
        const char* key; // "" sends none
        int status;
    } sends[] = {{"k1", 503}, {"k1", 503}, {"k1", 200}, {"k1", 200}, {"k2", 200}, {"", 200}, {"", 200}};
    for (const auto& send : sends) {
        httplib::Headers headers;
        if (*send.key) headers.emplace("Idempotency-Key", send.key);
        auto answer = client.Post("/reports", headers, kEnvelope, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, send.status) << send.key;
    }
    running.Join();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << "k1 once, k2 once, and both requests without a key";
    EXPECT_EQ(lines[0]["idempotencyKey"], "k1");
    EXPECT_EQ(lines[1]["idempotencyKey"], "k2");
    EXPECT_FALSE(lines[2].contains("idempotencyKey"));
    const std::string console = running.console.str();
    EXPECT_NE(console.find("answered 503 on purpose (--fail-first, 2 of 2)"), std::string::npos) << console;
    EXPECT_NE(console.find("Idempotency-Key k1 was recorded before"), std::string::npos) << console;
}

TEST_F(ReportSinkTest, UnwritableOutFileIsRefusedUpFront) {
    SinkOptions options = Options();
    options.outPath = "/nonexistent-dir/sink.jsonl";
    std::ostringstream console;
    // The constructor itself has to throw, before any port is bound or a sender gets an answer.
    EXPECT_THROW(ReportSink(options, console), std::runtime_error);
}

#ifdef TAVREL_REPORT_SINK_EXE
// The program as a user starts it: announces its address, records, and ends cleanly on SIGTERM.
TEST_F(ReportSinkTest, ProgramAnnouncesItsPortAndStopsOnSigterm) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Made before the fork, so that the child has nothing to do but system calls before it becomes
    // the program.
    const std::string out = outPath_.string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes the pipe its standard output and replaces itself with the program. If that
    // fails, _exit leaves without running the test program's own exit handlers.
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(TAVREL_REPORT_SINK_EXE, TAVREL_REPORT_SINK_EXE, "--port", "0", "--out", out.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has just closed its copy of the write end. Were it still open, the reading loop
    // further down would never see the end of the output.
    FILE* output = ::fdopen(pipeFds[0], "r");
    char first[256] = {};
    ASSERT_NE(std::fgets(first, sizeof first, output), nullptr);
    const std::string announced = first;
    const std::string prefix = "listening on http://127.0.0.1:";
    // Fatal, because the substr below throws if the line is shorter than the prefix. std::stoi
    // then stops at the first character after the digits.
    ASSERT_EQ(announced.substr(0, prefix.size()), prefix) << announced;
    const int port = std::stoi(announced.substr(prefix.size()));

    httplib::Client client("127.0.0.1", port);
    auto posted = client.Post("/reports", kEnvelope, "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);

    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string rest;
    // What the program wrote after its first line waits in the pipe, so it can still be read once
    // the child is gone.
    for (char buffer[512]; std::fgets(buffer, sizeof buffer, output);)
        rest += buffer;
    std::fclose(output);
    // A process killed by an unhandled SIGTERM does not count as exited, so this holds only if the
    // program catches the signal and returns 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(rest.find("  FinalResult: Dokon\xc4\x8d"
                        "eno"),
              std::string::npos)
        << rest;
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["report"]["FinalResult"], "Dokon\xc4\x8d"
                                                   "eno");
}
#endif

} // namespace
} // namespace tavrel::reportsink
