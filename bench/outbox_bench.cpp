// What keeping a report on disk costs: one outbox entry written the durable way (temporary file,
// fsync, rename, folder fsync) and removed again once acknowledged, and the main thread's share,
// which is only handing the bytes to the worker. The folder is made beside the working directory,
// so the figure is the disk's, not a memory file system's.
#include "platform/core/Log.h"
#include "platform/core/RuntimeContext.h"
#include "session/OutboxStore.h"
#include "session/ReportOutbox.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A report envelope of the usual size (about 300 bytes).
const std::string kReport =
    R"({ "sessionId": "S1","version": "1.0.0","ordinal": 1,"reportData": )"
    R"("{\"OdkryvaniId\":11111,\"DateAndTime\":\"2024-03-05T14:07:09.1234567+01:00\",)"
    R"(\"GameTime\":125.0,\"AppTime\":0.0,\"FinalResult\":\"Dokon\\u010deno\"}"})";

fs::path Folder(const char* name) {
    const fs::path folder =
        fs::current_path() / ("tavrel-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    return folder;
}

void BM_OutboxEntryWriteWithFsync(benchmark::State& state) {
    const fs::path folder = Folder("outbox-bench");
    {
        tavrel::OutboxStore store(folder);
        for (auto _ : state) {
            tavrel::OutboxEntry entry{
                tavrel::OutboxStore::NewKey(), "POST", "http://127.0.0.1:9/reports", kReport, {}};
            store.Write(entry);
            state.PauseTiming();
            store.Remove(entry.key);
            state.ResumeTiming();
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OutboxEntryWriteWithFsync)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The main thread's part of a report with the outbox on. The requests go to a closed port, so the
// worker's sends end at once; they are not what is measured.
void BM_OutboxHandOverOnTheMainThread(benchmark::State& state) {
    tavrel::ScopedLogCapture quiet;
    const fs::path folder = Folder("outbox-handover");
    {
        tavrel::RuntimeContext context;
        tavrel::ReportOutbox outbox(
            context, {folder, {}, std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)});
        for (auto _ : state) {
            const auto start = tavrel::ReportOutbox::Clock::now();
            auto sent = outbox.Submit("POST", "http://127.0.0.1:1/reports", kReport, {});
            const auto handedOver = tavrel::ReportOutbox::Clock::now();
            benchmark::DoNotOptimize(sent);
            state.SetIterationTime(std::chrono::duration<double>(handedOver - start).count());
            outbox.WaitIdle(handedOver + std::chrono::seconds(5));
        }
        outbox.Stop();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OutboxHandOverOnTheMainThread)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
