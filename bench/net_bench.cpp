// Cost of the two session requests over loopback, and how soon a bounded waiter wakes once the
// answer exists. Loopback keeps the network out of the figures: what remains is this client's own
// overhead (hand-off to the worker, curl, completion, wake-up) plus the test server.
#include "platform/net/HttpClient.h"

#include "platform/core/RuntimeContext.h"

#include "AnsweringServer.h"

#include <benchmark/benchmark.h>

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

// One client for the whole program, as a runtime keeps one.
HttpClient& TheClient() {
    static tavrel::RuntimeContext context;
    return context.Service<HttpClient>();
}

// One server for the whole program, so every benchmark talks to a warm listener.
tavrel::bench::AnsweringServer& TheServer() {
    static tavrel::bench::AnsweringServer server;
    return server;
}

HttpRequest Report() {
    HttpRequest request;
    request.method = "POST";
    request.url = TheServer().Url("/reports");
    request.body = kEnvelope;
    request.SetHeader("Content-Type", "application/json");
    return request;
}

HttpRequest FinishedMark() {
    HttpRequest request;
    request.method = "PUT";
    request.url = TheServer().Url("/finished");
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
        auto operation = TheClient().Send(request);
        operation->WaitUntil(Clock::now() + 10s);
        Check(state, *operation);
    }
}
BENCHMARK(BM_ReportPost)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FinishedPut(benchmark::State& state) {
    const HttpRequest request = FinishedMark();
    for (auto _ : state) {
        auto operation = TheClient().Send(request);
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
        auto operation = TheClient().Send(request);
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
        auto operation = TheClient().Send(request);
        operation->WaitUntil(Clock::now() + 10s);
        const auto woke = Clock::now();
        Check(state, *operation);
        state.SetIterationTime(std::chrono::duration<double>(woke - TheServer().LastAnswer()).count());
    }
}
BENCHMARK(BM_AnswerToWaitReturn)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
