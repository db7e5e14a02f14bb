// The runtime's own cost per frame: hook dispatch, waiting routines, allocations in a steady frame,
// and loading a large scene file.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

using namespace tavrel;

namespace {

// Update does no work of its own, so a loop over many of these measures the dispatch.
// ClobberMemory makes the compiler assume memory was touched, which keeps the body from counting
// as empty.
class Idle : public Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class Sleeper : public Component {
public:
    // A million seconds is about 72 million frames at 72 frames per second, so in practice the
    // routine stays suspended and costs only its place among the waiters.
    Routine Sleep() { co_await WaitForSeconds{1e6}; }
};

std::unique_ptr<Scene> IdleScene(int components) {
    auto scene = std::make_unique<Scene>("Bench");
    for (int i = 0; i < components; ++i)
        scene->CreateGameObject("Idle" + std::to_string(i)).AddComponent<Idle>();
    return scene;
}

void StartSleepers(Scene& scene, int routines) {
    for (int i = 0; i < routines; ++i) {
        auto& sleeper = scene.CreateGameObject("Sleeper" + std::to_string(i)).AddComponent<Sleeper>();
        sleeper.StartRoutine(sleeper.Sleep());
    }
}

// Lays the triggers out 20 to a row, 0.5 apart in x and z with size 0.3. The integer division in i
// / 20 picks the row before scaling: trigger 25 lands at x 2.5, z 0.5.
std::string TriggerSceneText(int triggers) {
    std::ostringstream out;
    out << R"({ "format": "tavrel-scene/1", "name": "Triggers", "objects": [)";
    for (int i = 0; i < triggers; ++i) {
        out << (i ? "," : "") << R"({ "name": "T)" << i << R"(", "transform": { "position": [)"
            << (i % 20) * 0.5 << ", 1, " << (i / 20) * 0.5
            << R"(] }, "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [0.3, 0.3, 0.3] } } ] })";
    }
    out << "] }";
    return out.str();
}

void BM_UpdateDispatch(benchmark::State& state) {
    ScopedLogCapture log;
    Runtime runtime(72);
    runtime.SetScene(IdleScene(10000));
    // One whole frame runs before the timing, so work done only on the first frame stays out of
    // the loop, which then calls RunUpdate alone.
    runtime.RunFrame();
    Scene& scene = runtime.scene();
    for (auto _ : state)
        scene.RunUpdate();
    // The rate is calls per second, and inverting it gives seconds per call: an iteration of 50
    // microseconds over 10000 components reads as 5 ns.
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch);

void BM_WaitingRoutinesFrame(benchmark::State& state) {
    ScopedLogCapture log;
    Runtime runtime(72);
    runtime.SetScene(std::make_unique<Scene>("Routines"));
    StartSleepers(runtime.scene(), 1000);
    Scheduler& scheduler = runtime.scene().scheduler();
    // Time stands still here so the sleepers never come due, however many iterations run.
    for (auto _ : state)
        scheduler.RunFrameWaiters(1.0);
    // Shows whether the routines were still pending after the loop; a drained scheduler would
    // otherwise pass for a fast one.
    state.counters["waiting"] = static_cast<double>(scheduler.PendingSeconds());
}
BENCHMARK(BM_WaitingRoutinesFrame);

void BM_SteadyFrame(benchmark::State& state) {
    ScopedLogCapture log;
    Runtime runtime(72);
    auto loaded = LoadSceneText(TriggerSceneText(200), "bench/triggers.json");
    if (!loaded.ok()) {
        state.SkipWithError(loaded.errors.front().ToString().c_str());
        return;
    }
    for (int i = 0; i < 10000; ++i)
        loaded.scene->CreateGameObject("Idle" + std::to_string(i)).AddComponent<Idle>();
    runtime.SetScene(std::move(loaded.scene));
    // The scene pointer was moved into the runtime just above, so from here on the scene is
    // reached only through runtime.scene().
    StartSleepers(runtime.scene(), 1000);
    for (int i = 0; i < 10; ++i)
        runtime.RunFrame(); // settle: lists built, queues at capacity
    // Read once around the whole loop, so the counter is an average: 5 allocations over 1000
    // frames show as 0.005, not as zero.
    const long long before = bench::AllocationCount();
    for (auto _ : state)
        runtime.RunFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadScene10k(benchmark::State& state) {
    ScopedLogCapture log;
    std::ostringstream out;
    out << R"({ "format": "tavrel-scene/1", "name": "Large", "objects": [)";
    for (int i = 0; i < 1000; ++i) {
        out << (i ? "," : "") << R"({ "name": "Group)" << i << R"(", "transform": { "position": [)" << i
            << R"(, 0, 0] }, "children": [)";
        for (int j = 0; j < 9; ++j)
            out << (j ? "," : "") << R"({ "name": "Part)" << j << R"(", "transform": { "position": [0, )" << j
                << R"(, 0], "rotation": [0, 90, 0] }, "components": [ { "type": "Renderer", "fields": { "mesh": "box", "color": [1, 0.5, 0.5, 1] } } ] })";
        out << "] }";
    }
    out << "] }";
    const std::string text = out.str();
    std::size_t objects = 0;
    for (auto _ : state) {
        // The result lives inside the loop body, so each iteration also pays for destroying the
        // scene it loaded. The text is built beforehand and stays untimed.
        auto result = LoadSceneText(text, "bench/large.json");
        if (!result.ok()) {
            state.SkipWithError(result.errors.front().ToString().c_str());
            return;
        }
        // Derived from the roots, not counted by a walk: 1000 groups, each with itself and 9
        // parts, make 10000. The factor must follow the inner loop's bound if that changes.
        objects = result.scene->roots().size() * 10;
        benchmark::DoNotOptimize(result.scene.get());
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

} // namespace
