// Cost of the two session requests over loopback, and how soon a bounded waiter wakes once the
// answer exists. Loopback keeps the network out of the figures: what remains is this client's own
// overhead (hand-off to the worker, curl, completion, wake-up) plus the test server.
#include "platform/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using tavrel::net::HttpClient;
using tavrel::net::HttpRequest;

const char* const kEnvelope =
    R"({ "sessionId": "S1","version": "1.0.0","ordinal": 1,"reportData": )"
    R"("{\"OdkryvaniId\":11111,\"DateAndTime\":\"2024-03-05T14:07:09.1234567+01:00\",)"
    R"(\"GameTime\":125.0,\"AppTime\":0.0,\"FinalResult\":\"Dokon\\u010deno\"}"})";

class Server {
public:
    static Server& Get() {
        static Server server;
        return server;
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // When the handler last finished; the answer goes on the wire right after.
    Clock::time_point LastAnswer() const { return Clock::time_point(Clock::duration(lastAnswer_.load())); }

    ~Server() {
        server_.stop();
        thread_.join();
    }

private:
    Server() {
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("received", "text/plain");
            lastAnswer_ = Clock::now().time_since_epoch().count();
        };
        server_.Post(".*", answer);
        server_.Put(".*", answer);
        server_.set_keep_alive_timeout(1);
        // httplib writes headers and body separately; with Nagle on, the body waits for the client's
        // delayed ACK (tens of ms), which would measure the test server rather than the client.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<Clock::rep> lastAnswer_{0};
};

HttpRequest Report() {
    HttpRequest request;
    request.method = "POST";
    request.url = Server::Get().Url("/reports");
    request.body = kEnvelope;
    request.SetHeader("Content-Type", "application/json");
    return request;
}

HttpRequest FinishedMark() {
    HttpRequest request;
    request.method = "PUT";
    request.url = Server::Get().Url("/finished");
    request.body = R"({"completed":true})";
    request.SetHeader("Content-Type", "application/json");
    return request;
}

void Check(benchmark::State& state, const tavrel::net::HttpOperation& operation) {
    if (!operation.IsDone() || operation.Response().status != 200) state.SkipWithError("request failed");
}

// Send, then block in WaitUntil as the bounded report wait does.
void BM_ReportPost(benchmark::State& state) {
    const HttpRequest request = Report();
    for (auto _ : state) {
        auto operation = HttpClient::Shared().Send(request);
        operation->WaitUntil(Clock::now() + 10s);
        Check(state, *operation);
    }
}
BENCHMARK(BM_ReportPost)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FinishedPut(benchmark::State& state) {
    const HttpRequest request = FinishedMark();
    for (auto _ : state) {
        auto operation = HttpClient::Shared().Send(request);
        operation->WaitUntil(Clock::now() + 10s);
        Check(state, *operation);
    }
}
BENCHMARK(BM_FinishedPut)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Same request, but the caller spins on IsDone instead of sleeping on the condition variable: the
// gap to BM_ReportPost is what the blocking wait costs.
void BM_ReportPostSpinning(benchmark::State& state) {
    const HttpRequest request = Report();
    for (auto _ : state) {
        auto operation = HttpClient::Shared().Send(request);
        while (!operation->IsDone())
            std::this_thread::yield();
        Check(state, *operation);
    }
}
BENCHMARK(BM_ReportPostSpinning)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Only the time from the server's handler returning (the answer is then written) to WaitUntil
// returning in the caller: the delay the bounded wait adds after the answer exists.
void BM_AnswerToWaitReturn(benchmark::State& state) {
    const HttpRequest request = Report();
    for (auto _ : state) {
        auto operation = HttpClient::Shared().Send(request);
        operation->WaitUntil(Clock::now() + 10s);
        const auto woke = Clock::now();
        Check(state, *operation);
        state.SetIterationTime(std::chrono::duration<double>(woke - Server::Get().LastAnswer()).count());
    }
}
BENCHMARK(BM_AnswerToWaitReturn)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
