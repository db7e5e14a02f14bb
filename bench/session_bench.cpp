// The training session's two requests as the application makes them, through RestCommunication
// (envelope, request, completion, outcome logging) to a loopback server, and how soon the bounded
// report post returns once the answer has been written. Figures are medians over repetitions; each
// iteration is timed by hand so the frame run between iterations (which retires finished routines
// and clears the captured log) stays out of them.
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "session/GlobalsManager.h"
#include "session/RestCommunication.h"

#include "AnsweringServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using Server = tavrel::bench::AnsweringServer;

// A scene with the uploader, configured to report to the loopback server.
class Session {
public:
    Session() {
        setenv("TAVREL_AUDIO", "off", 1);
        auto& configuration = tavrel::GlobalsManager::ConfigurationManager();
        configuration.set_SessionID("S1");
        configuration.set_ReportsUrl(server.Url("/reports"));
        configuration.set_FinishedUrl(server.Url("/sessions/S1/finished"));
        runtime.SetScene(std::make_unique<tavrel::Scene>("Bench"));
        rest = &runtime.scene().CreateGameObject("GM").AddComponent<tavrel::RestCommunication>();
        score.OdkryvaniId = 11111;
        score.DateAndTime = "2024-03-05T14:07:09.1234567+01:00";
        score.GameTime = 125.0f;
        score.FinalResult = "Dokončeno";
    }
    // Between iterations: lets finished routines go and empties the log.
    void Tidy() {
        runtime.RunFrame();
        log.sink().Clear();
    }
    bool Answered(std::size_t lines, const char* prefix) {
        const auto all = log.sink().Lines();
        return all.size() >= lines && all[lines - 1].rfind(prefix, 0) == 0;
    }

    Server server;
    tavrel::ScopedLogCapture log;
    tavrel::Runtime runtime{72};
    tavrel::RestCommunication* rest = nullptr;
    tavrel::TileGameScore score;
};

void BM_ReportPostThroughRestCommunication(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        const auto start = Clock::now();
        session.rest->PostData(session.score);
        const auto end = Clock::now();
        if (!session.Answered(4, "WEBREQUEST Received: 200:")) state.SkipWithError("report not answered");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        session.Tidy();
    }
}
BENCHMARK(BM_ReportPostThroughRestCommunication)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The mark returns at once; the iteration lasts until its outcome has been handled on the main
// thread, which is when the application learns the answer.
void BM_FinishedPutThroughRestCommunication(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        const auto start = Clock::now();
        session.rest->ThisSceneEnd();
        while (session.log.sink().Count() == 0)
            session.runtime.context().mainThread().Drain();
        const auto end = Clock::now();
        if (!session.Answered(1, "Received: received")) state.SkipWithError("mark not answered");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        session.Tidy();
    }
}
BENCHMARK(BM_FinishedPutThroughRestCommunication)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// From the server's handler returning to PostJsonRequestSynchronous returning with the outcome
// logged: what the bounded wait adds once the answer exists (polling every 100 ms would add
// up to 100 ms here).
void BM_BoundedPostReturnAfterAnswer(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        session.rest->PostData(session.score);
        const auto returned = Clock::now();
        if (!session.Answered(4, "WEBREQUEST Received: 200:")) state.SkipWithError("report not answered");
        state.SetIterationTime(std::chrono::duration<double>(returned - session.server.LastAnswer()).count());
        session.Tidy();
    }
}
BENCHMARK(BM_BoundedPostReturnAfterAnswer)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
