// One showroom frame with the five bed prefabs in the room, four of their models hidden as ChangeBed
// leaves them, idle and while a composite sequence runs on the shown bed. A counting operator new
// shows whether a steady frame allocates.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneLoader.h"
#include "showroom/NewBedsController.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

using namespace tavrel;

const char* kScene =
    R"({ "format": "tavrel-scene/1", "name": "Beds", "objects": [ { "name": "Beds", "children": [
    { "prefab": "prefabs/beds/CorviaX.json", "name": "CorviaX" },
    { "prefab": "prefabs/beds/Serinto4.json", "name": "Serinto4", "overrides": { "Model": { "active": false } } },
    { "prefab": "prefabs/beds/Tramo200.json", "name": "Tramo200", "overrides": { "Model": { "active": false } } },
    { "prefab": "prefabs/beds/Ivra2.json", "name": "Ivra2", "overrides": { "Model": { "active": false } } },
    { "prefab": "prefabs/beds/Fenla.json", "name": "Fenla", "overrides": { "Model": { "active": false } } } ] } ] })";

const std::filesystem::path kScenes = std::filesystem::path(__FILE__).parent_path().parent_path() / "scenes";

// A loaded scene run past its start, with the shown bed's controller at hand.
struct Showroom {
    ScopedLogCapture log;
    Runtime runtime{72};
    NewBedsController* shown = nullptr;
    Showroom(SceneLoadResult result, int settleFrames) {
        if (!result.ok()) throw std::runtime_error(result.errors.front().ToString());
        runtime.SetScene(std::move(result.scene));
        shown = runtime.scene().Find("Beds/CorviaX")->GetComponent<NewBedsController>();
        for (int i = 0; i < settleFrames; ++i)
            runtime.RunFrame();
    }
};

// The five bed prefabs alone (the prefabs are found beside the scene name, in the source tree).
Showroom BedsOnly() {
    return Showroom(LoadSceneText(kScene, kScenes / "bench.json"), 10);
}

// The real showroom scene, everything included: rig, fingertips, the tablet's poke buttons and
// their trigger volumes, rooms, all five beds; run past the tablet's start delay.
Showroom FullScene() {
    return Showroom(LoadSceneFile(kScenes / "showroom.json"), 72);
}

void Report(benchmark::State& state, long long allocations, long long frames) {
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void RunIdle(benchmark::State& state, Showroom& room) {
    long long frames = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        room.runtime.RunFrame();
        ++frames;
    }
    Report(state, bench::AllocationCount() - before, frames);
}

void RunComposite(benchmark::State& state, Showroom& room) {
    BedSequence* chair = room.shown->GetIndex("CardiacChair");
    long long frames = 0, allocations = 0, runs = 0, endAllocations = 0;
    for (auto _ : state) {
        if (!chair->MovementIEnumerator.IsRunning()) {
            // Starting a run allocates its routine; that is a command, not a frame.
            state.PauseTiming();
            room.shown->ExecuteMovement("CardiacChair");
            ++runs;
            state.ResumeTiming();
        }
        const long long before = bench::AllocationCount();
        room.runtime.RunFrame();
        const long long made = bench::AllocationCount() - before;
        // The frame in which a run ends starts its end animations, whose routines are new.
        if (chair->MovementIEnumerator.IsRunning())
            allocations += made;
        else
            endAllocations += made;
        ++frames;
    }
    Report(state, allocations, frames);
    state.counters["allocs/run end"] =
        runs ? static_cast<double>(endAllocations) / static_cast<double>(runs) : 0;
}

void BM_ShowroomFrameIdle(benchmark::State& state) {
    Showroom room = BedsOnly();
    RunIdle(state, room);
}
BENCHMARK(BM_ShowroomFrameIdle);

void BM_ShowroomFrameSequenceRunning(benchmark::State& state) {
    Showroom room = BedsOnly();
    RunComposite(state, room);
}
BENCHMARK(BM_ShowroomFrameSequenceRunning);

void BM_ShowroomSceneIdle(benchmark::State& state) {
    Showroom room = FullScene();
    RunIdle(state, room);
}
BENCHMARK(BM_ShowroomSceneIdle);

void BM_ShowroomSceneSequenceRunning(benchmark::State& state) {
    Showroom room = FullScene();
    RunComposite(state, room);
}
BENCHMARK(BM_ShowroomSceneSequenceRunning);

} // namespace
