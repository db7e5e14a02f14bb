/*
 * Runs the HTTP client against loopback sockets and pins down what counts as an answer, a network
 * error or an abandoned request. Send returns an operation that can be waited on from the calling
 * thread, while the optional callback is queued and runs when the main-thread queue is drained;
 * tests therefore wait first and drain second. The fixture shares one server, context and client
 * within a test, and tests that need other limits or a shorter lifetime build their own client on
 * the same context.
 */
#include "platform/net/HttpClient.h"

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeContext.h"
#include "support/RefusingPort.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>

namespace tavrel::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::LoopbackServer;

using tavrel::test::RefusingPort;

class HttpClientTest : public ::testing::Test {
protected:
    // Sets no headers, so a header the server sees was added by the test itself or by the client.
    static HttpRequest Request(std::string method, std::string url, std::string body = {}) {
        HttpRequest request;
        request.method = std::move(method);
        request.url = std::move(url);
        request.body = std::move(body);
        return request;
    }

    // Waits long enough for any loopback answer, also on a machine starved by a parallel build (a
    // dropped connection attempt alone is retried after 1, 3 and 7 s); a pending operation after this
    // is a fault, and a passing test never waits it out.
    static constexpr auto kAnswerWait = 120s;
    // Uses EXPECT because a fatal ASSERT is allowed only in functions returning void; a wait that
    // runs out is recorded as a failure and the test goes on.
    static HttpResponse Await(const std::shared_ptr<HttpOperation>& operation) {
        EXPECT_TRUE(operation->WaitUntil(Clock::now() + kAnswerWait));
        return operation->Response();
    }

    // The order of these members matters: the two references are taken from context_, which must
    // exist first, and server_ is destroyed last, after the context.
    LoopbackServer server_;
    RuntimeContext context_;
    MainThreadQueue& mainThread_ = context_.mainThread();
    HttpClient& client_ = context_.Service<HttpClient>();
};

struct UploadCase {
    const char* name;
    std::string method;
    std::string body;
    std::string contentType; // empty: the request sets none
};

// GoogleTest finds this function by argument type and prints the case's name in messages; without
// it, the raw bytes of the struct would be shown.
void PrintTo(const UploadCase& c, std::ostream* out) {
    *out << c.name;
}

// Sends each body to an echo path and compares it twice, once as the server received it and once
// as it came back, so a change in either direction is caught.
class HttpClientUploadTest : public HttpClientTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(HttpClientUploadTest, ServerReceivesBodyAndHeadersAsSent) {
    const UploadCase& param = GetParam();
    HttpRequest request = Request(param.method, server_.Url("/echo"), param.body);
    if (!param.contentType.empty()) request.SetHeader("Content-Type", param.contentType);

    const HttpResponse response = Await(client_.Send(request));

    ASSERT_FALSE(response.networkError) << response.errorText;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, param.body);
    const auto received = server_.Received();
    // Must be an ASSERT, since the lines below index the first entry.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, param.method);
    EXPECT_EQ(received[0].body, param.body);
    // With an Expect header curl would hold the body back until the server sends an interim answer
    // or a wait runs out.
    EXPECT_EQ(received[0].headers.count("Expect"), 0u);
    if (param.contentType.empty()) {
        // Left to itself, curl labels a POST body as application/x-www-form-urlencoded.
        EXPECT_EQ(received[0].headers.count("Content-Type"), 0u) << "a raw body must not get a form type";
    } else {
        // Counting exactly one also catches a default type sent next to the requested one.
        ASSERT_EQ(received[0].headers.count("Content-Type"), 1u);
        EXPECT_EQ(received[0].headers.find("Content-Type")->second, param.contentType);
    }
}

// The binary body gets its length of 8 explicitly, because a string built from the literal alone
// would end at the NUL after one byte. It also holds a line break and bytes above 0x7f, so text
// handling anywhere on the way would change it. PutLarge is 3 MiB.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpClientUploadTest,
    ::testing::Values(
        UploadCase{
            "PostReport", "POST",
            R"({ "sessionId": "S1","version": "1.0.0","ordinal": 1,"reportData": "{\"A\":\"Dokon\\u010deno\"}"})",
            "application/json"},
        UploadCase{"PutFinishedMark", "PUT", R"({"completed":true})", "application/json"},
        UploadCase{"PostBinaryWithoutType", "POST", std::string("a\0b\r\n\xff\xc4\x8d", 8), ""},
        UploadCase{"PostEmpty", "POST", "", "application/json"},
        // Large enough that curl would otherwise ask for 100-continue.
        UploadCase{"PutLarge", "PUT", LoopbackServer::Pattern(3 << 20), "application/octet-stream"}),
    [](const auto& info) { return std::string(info.param.name); });

// networkError tells whether an HTTP answer arrived at all, not whether it was a good one: a 500
// leaves it false and keeps its status and body for the caller.
TEST_F(HttpClientTest, HttpErrorStatusesAreAnswersNotNetworkErrors) {
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    for (const Case& c :
         {Case{"/status/500", 500, "T"}, Case{"/status/404", 404, "T"}, Case{"/redirect", 302, ""}}) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = Await(client_.Send(Request("POST", server_.Url(c.path), "x")));
        EXPECT_FALSE(response.networkError) << response.errorText;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    // The redirect was reported, not followed.
    for (const auto& received : server_.Received())
        EXPECT_NE(received.path, "/echo");
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkErrorWithoutWaitingForTheConnectTimeOut) {
    RefusingPort port;
    auto operation =
        client_.Send(Request("POST", "http://127.0.0.1:" + std::to_string(port.port()) + "/reports", "{}"));

    // Far below the 10 s connect time-out: a refusal must not be mistaken for a slow connect.
    ASSERT_TRUE(operation->WaitUntil(Clock::now() + 5s));
    EXPECT_TRUE(operation->Response().networkError);
    EXPECT_FALSE(operation->Response().errorText.empty());
    // No answer arrived, so there is no HTTP status to report and the field stays 0.
    EXPECT_EQ(operation->Response().status, 0);
}

// Each of these requests is turned down inside Send: the operation is already done when it
// returns, with no wait in between. Only the callback is deferred, just as for a request that went
// out.
TEST_F(HttpClientTest, RequestsThatCannotBeMadeEndAtOnceWithoutAnyIo) {
    // The process id in the name keeps test runs going on at the same time from sharing the path.
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("tavrel-net-" + std::to_string(::getpid()) + "-never-written");
    // Removes a leftover first, so that a file found at the end can only have been written by this
    // run. curl would carry out a PUT to a file URL as a write to the local disk.
    std::filesystem::remove(scratch);
    const std::string port = std::to_string(server_.port());

    struct Case {
        const char* why;
        HttpRequest request;
    };
    HttpRequest withBadHeader = Request("POST", server_.Url("/echo"), "{}");
    // Sent as it is, the CR LF would end the header line and make X-Injected a header of its own.
    withBadHeader.SetHeader("Content-Type", "application/json\r\nX-Injected: 1");
    HttpRequest withNulInHeader = Request("POST", server_.Url("/echo"), "{}");
    // The explicit length of 3 keeps the NUL and the b behind it in the string.
    withNulInHeader.SetHeader("X-Key", std::string("a\0b", 3));
    const std::vector<Case> cases = {
        {"file upload", Request("PUT", "file://" + scratch.string(), "{\"completed\":true}")},
        {"file upload, upper-case scheme", Request("PUT", "FILE://" + scratch.string(), "x")},
        {"file read", Request("GET", "file:///etc/hostname")},
        {"ftp", Request("PUT", "ftp://127.0.0.1:" + port + "/x", "x")},
        {"no scheme (curl would guess http)", Request("POST", "127.0.0.1:" + port + "/echo", "x")},
        {"empty url", Request("POST", "", "x")},
        {"no host", Request("POST", "http://", "x")},
        {"space in url", Request("POST", "http://127.0.0.1:" + port + "/e cho", "x")},
        {"unknown method", Request("DELETE", server_.Url("/echo"))},
        {"line break in header", withBadHeader},
        {"NUL in header (would cut it)", withNulInHeader},
        {"NUL in url (would cut it)",
         Request("POST", server_.Url("/echo") + std::string(1, '\0') + ".x", "x")},
        {"line break in url", Request("POST", server_.Url("/echo") + "\r\nX: 1", "x")},
        {"escape sequence in url", Request("POST", server_.Url("/echo\x1b[2J"), "x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int calls = 0;
        // The callback holds a reference to this iteration's counter, so the drain has to happen
        // before the iteration ends.
        auto operation = client_.Send(c.request, [&](const HttpResponse& r) {
            ++calls;
            EXPECT_TRUE(r.networkError);
        });
        EXPECT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Response().networkError);
        EXPECT_FALSE(operation->Response().errorText.empty());
        EXPECT_EQ(calls, 0) << "the callback belongs to the main thread's next drain";
        mainThread_.Drain();
        EXPECT_EQ(calls, 1);
    }
    // These two checks cover all the cases together: nothing was written to disk and nothing
    // reached the server.
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_TRUE(server_.Received().empty());
}

TEST_F(HttpClientTest, ErrorTextNamesTheRefusedScheme) {
    const auto response = Await(client_.Send(Request("POST", "ftp://127.0.0.1/x")));
    EXPECT_NE(response.errorText.find("ftp"), std::string::npos) << response.errorText;
}

// Giving up a wait does not cancel the transfer; the same operation can be waited on again and
// then delivers the answer.
TEST_F(HttpClientTest, BoundedWaitGivesUpAtTheDeadlineAndTheAnswerStillArrivesLater) {
    auto operation = client_.Send(Request("POST", server_.Url("/stall"), "{}"));

    const auto start = Clock::now();
    EXPECT_FALSE(operation->WaitUntil(start + 1s));
    const auto waited = Clock::now() - start;
    // The lower bound catches a wait that returns early; the upper one leaves 4 s of slack for a
    // busy machine.
    EXPECT_GE(waited, 1s);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(operation->IsDone());

    // The stalled path holds its answer back until this call, so the first wait cannot succeed by
    // chance.
    server_.Release();
    ASSERT_TRUE(operation->WaitUntil(Clock::now() + 20s));
    EXPECT_FALSE(operation->Response().networkError) << operation->Response().errorText;
    EXPECT_EQ(operation->Response().body, "late");
}

TEST_F(HttpClientTest, CompletionRunsOnlyWhenTheMainThreadDrains) {
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    // Stays empty until the callback runs, so the comparison with the main thread's id also fails
    // if it never ran.
    std::optional<std::thread::id> ranOn;
    std::string seenBody;
    auto operation = client_.Send(Request("POST", server_.Url("/echo"), "ping"), [&](const HttpResponse& r) {
        ++calls;
        ranOn = std::this_thread::get_id();
        seenBody = r.body;
    });

    ASSERT_TRUE(operation->WaitUntil(Clock::now() + 20s));
    EXPECT_EQ(calls, 0);
    // Done implies queued, so a bounded wait can drain right after it returns.
    EXPECT_FALSE(mainThread_.Empty());
    mainThread_.Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(seenBody, "ping");
    // A second drain finds nothing left, which shows that a completion is taken off the queue when
    // it runs.
    mainThread_.Drain();
    EXPECT_EQ(calls, 1);
}

// A server that takes the connection and never answers: the request ends as a network error, by the
// whole-transfer limit or, sooner, by the low-speed one.
TEST_F(HttpClientTest, AServerThatNeverAnswersEndsTheRequestByItsTimeLimits) {
    tavrel::test::SilentPort silent;
    // In the second case the whole-transfer limit is 60 s, so the 1 s low-speed limit has to act
    // first. Both lie below the 120 s that Await allows, so the client and not the test's own wait
    // ends the request.
    const struct {
        const char* name;
        HttpClient::Options options;
    } cases[] = {
        {"whole transfer", {.transferTimeoutMs = 300}},
        {"low speed", {.transferTimeoutMs = 60'000, .lowSpeedSeconds = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient client(context_, c.options);
        const auto response = Await(client.Send(Request("POST", silent.Url("/reports"), "{}")));
        EXPECT_TRUE(response.networkError);
        EXPECT_NE(response.errorText.find("Timeout"), std::string::npos) << response.errorText;
    }
}

TEST_F(HttpClientTest, AnswerHeadersAreKeptAndHttpDatesRead) {
    const auto response = Await(client_.Send(Request("POST", server_.Url("/status/503"), "{}")));
    EXPECT_EQ(response.Header("content-type"), "text/plain");
    const auto date = ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(date);
    // The expected value counts seconds since 1970 in UTC, so the result must not depend on the
    // machine's time zone.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*date), 784111777);
    EXPECT_FALSE(ParseHttpDate("yesterday"));
    // A valid date followed by more text is refused too, so the parser has to account for the
    // whole string.
    EXPECT_FALSE(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT trailing"));
}

TEST_F(HttpClientTest, LargeAnswerArrivesIntact) {
    constexpr std::size_t size = 10 << 20;
    const auto response = Await(client_.Send(Request("GET", server_.Url("/big/" + std::to_string(size)))));
    ASSERT_FALSE(response.networkError) << response.errorText;
    ASSERT_EQ(response.body.size(), size);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 10 MiB strings on a
    // mismatch.
    EXPECT_TRUE(response.body == LoopbackServer::Pattern(size));
}

TEST_F(HttpClientTest, BrokenAnswersAreNetworkErrors) {
    // The cap is 1 MiB, which lets the 2 MiB answer below exceed it.
    HttpClient small(context_, HttpClient::Options{.connectTimeoutMs = 10'000, .maxResponseBytes = 1 << 20});
    struct Case {
        const char* why;
        std::string path;
        std::string textPart;
    };
    for (const Case& c : {Case{"answer over the cap", "/big/" + std::to_string(2 << 20), "larger than"},
                          Case{"connection dropped mid-answer", "/cut", ""}}) {
        SCOPED_TRACE(c.why);
        auto operation = small.Send(Request("GET", server_.Url(c.path)));
        ASSERT_TRUE(operation->WaitUntil(Clock::now() + 20s));
        EXPECT_TRUE(operation->Response().networkError);
        // What had arrived before the failure is dropped, so a caller cannot take a partial body
        // for a whole one.
        EXPECT_TRUE(operation->Response().body.empty());
        EXPECT_NE(operation->Response().errorText.find(c.textPart), std::string::npos)
            << operation->Response().errorText;
    }
    // Exactly at the cap is still an answer.
    const auto atCap = Await(small.Send(Request("GET", server_.Url("/big/" + std::to_string(1 << 20)))));
    EXPECT_FALSE(atCap.networkError) << atCap.errorText;
    // The cap is inclusive: exactly 1,048,576 bytes pass.
    EXPECT_EQ(atCap.body.size(), 1u << 20);
}

// Destroying a client completes its open operations as network errors, so that no waiter hangs,
// but drops their callbacks. Settle differs: it abandons a request and still delivers its
// callback.
TEST_F(HttpClientTest, DestroyingTheClientWakesWaitersAndDropsCallbacks) {
    // Declared outside the inner block, because the operation and the flag are examined after the
    // client is gone.
    std::shared_ptr<HttpOperation> operation;
    bool called = false;
    {
        HttpClient client(context_);
        operation = client.Send(Request("POST", server_.Url("/stall"), "{}"),
                                [&](const HttpResponse&) { called = true; });
        // Make sure the transfer is really on the wire before the client goes away.
        for (int i = 0; i < 2000 && server_.Received().empty(); ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(server_.Received().size(), 1u);
    }
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Response().networkError);
    // The drain shows that the callback was really dropped and is not just waiting in the queue.
    mainThread_.Drain();
    EXPECT_FALSE(called);
}

// Settle waits up to a deadline for requests in flight, ends those that remain as network errors
// and returns how many it ended.
TEST_F(HttpClientTest, SettleWaitsForTheAnswersThenAbandonsWhatIsLeftWithItsCallback) {
    // Answered within the grace: nothing is abandoned.
    auto answered = client_.Send(Request("PUT", server_.Url("/echo"), "x"));
    EXPECT_EQ(client_.Settle(Clock::now() + 20s), 0u);
    EXPECT_TRUE(answered->IsDone());
    EXPECT_FALSE(answered->Response().networkError);

    std::vector<HttpResponse> outcomes;
    // The server still remembers the echo request from above, so the loop below waits for one
    // entry more than this count instead of for a first one.
    const std::size_t before = server_.Received().size();
    auto stalled = client_.Send(Request("POST", server_.Url("/stall"), "{}"),
                                [&](const HttpResponse& response) { outcomes.push_back(response); });
    for (int i = 0; i < 2000 && server_.Received().size() <= before; ++i)
        std::this_thread::sleep_for(1ms);
    const auto start = Clock::now();
    EXPECT_EQ(client_.Settle(start + 200ms), 1u);
    // With a request still open, Settle must use up the whole grace of 200 ms before giving up on
    // it.
    EXPECT_GE(Clock::now() - start, 200ms);
    EXPECT_EQ(client_.InFlight(), 0u);
    ASSERT_TRUE(stalled->IsDone());
    // The abandoned request's callback goes through the queue like any other, so it takes a drain
    // to see it.
    mainThread_.Drain();
    ASSERT_EQ(outcomes.size(), 1u) << "an abandoned request still gets its one outcome";
    EXPECT_TRUE(outcomes[0].networkError);
    EXPECT_NE(outcomes[0].errorText.find("abandoned"), std::string::npos) << outcomes[0].errorText;

    // The client goes on working afterwards.
    EXPECT_FALSE(Await(client_.Send(Request("PUT", server_.Url("/echo"), "y"))).networkError);
}

// The environment's proxy is honoured (a ward network may need one) and the log says so.
TEST_F(HttpClientTest, TheEnvironmentsProxyIsUsedAndNamedInTheLog) {
    // A small server plays the proxy: it accepts a POST to any target and records it. A client
    // that uses a proxy sends the full URL as the request target, which is what the last
    // comparison looks for.
    httplib::Server proxy;
    std::mutex mutex;
    std::vector<std::string> targets;
    proxy.Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        // The handler runs on the server's threads, so the list is guarded; it is read without the
        // lock only after the server has stopped and its thread has been joined.
        std::lock_guard lock(mutex);
        targets.push_back(request.target);
        response.set_content("via proxy", "text/plain");
    });
    // Binding before the thread starts makes the port known here, in time for the environment
    // variable.
    const int port = proxy.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { proxy.listen_after_bind(); });
    while (!proxy.is_running())
        std::this_thread::sleep_for(1ms);

    // setenv copies the value, so a temporary string may be passed, but only the pointer to the
    // name is kept, which must outlive the object; the literals used below do.
    struct ScopedEnv {
        ScopedEnv(const char* name, const std::string& value) : name(name) { setenv(name, value.c_str(), 1); }
        ~ScopedEnv() { unsetenv(name); }
        const char* name;
    };
    // Has to exist before the client, since the line it looks for is written when a client starts.
    ScopedLogCapture log;
    {
        // Declared ahead of the client and so destroyed after it, which keeps the variables set
        // for as long as the client lives.
        ScopedEnv http("http_proxy", "http://127.0.0.1:" + std::to_string(port));
        ScopedEnv none("no_proxy", "");
        HttpClient client(context_); // a client names the proxy when it starts
        // Names under .invalid are reserved and never resolve, so this answer can only have come
        // through the proxy.
        const auto answer = Await(client.Send(Request("POST", "http://reports.invalid/r", "{}")));
        EXPECT_EQ(answer.body, "via proxy");
    }
    proxy.stop();
    serving.join();
    EXPECT_EQ(targets, std::vector<std::string>{"http://reports.invalid/r"});
    EXPECT_TRUE(log.Contains("HTTP: requests go through the proxy set in http_proxy"));
}

// Four threads send 25 requests each through one shared client. Each body is unique, such as t2-7,
// so an echo delivered to the wrong operation shows up as a mismatch.
TEST_F(HttpClientTest, ConcurrentSendersEachGetTheirOwnAnswer) {
    constexpr int threads = 4;
    constexpr int perThread = 25;
    std::atomic<int> wrong{0};
    std::atomic<int> callbacks{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while the threads run; the rest is
        // shared by reference and outlives them, since they are joined below.
        senders.emplace_back([&, t] {
            std::vector<std::pair<std::string, std::shared_ptr<HttpOperation>>> mine;
            for (int i = 0; i < perThread; ++i) {
                std::string body = "t" + std::to_string(t) + "-" + std::to_string(i);
                mine.emplace_back(body, client_.Send(Request("PUT", server_.Url("/echo"), body),
                                                     [&](const HttpResponse&) { ++callbacks; }));
            }
            // All 25 requests are sent before the first wait, so many are in flight at once.
            for (auto& [body, operation] : mine) {
                if (!operation->WaitUntil(Clock::now() + kAnswerWait) || operation->Response().body != body)
                    ++wrong;
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(wrong.load(), 0);
    // The callbacks run here, on the main thread, and not on the senders. One drain is enough,
    // because an operation that is done has already queued its callback.
    mainThread_.Drain();
    EXPECT_EQ(callbacks.load(), threads * perThread);
    EXPECT_EQ(server_.Received().size(), static_cast<std::size_t>(threads * perThread));
}

} // namespace
} // namespace tavrel::net
