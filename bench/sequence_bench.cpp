// Frame cost of a clip-driven bed with 20 sequences, idle and while a reset of all of them runs, and
// heap allocations per frame once set up (which must be zero: polls reuse the scheduler's storage).
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "sequence/BedController.h"
#include "sequence/ClipSequence.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using namespace tavrel;

constexpr int kSequences = 20;

BedController& Populate(Scene& scene) {
    auto& root = scene.CreateGameObject("Bed");
    auto& player = root.AddComponent<ClipPlayer>();
    auto& bed = root.AddComponent<BedController>();
    bed._animation = Ref<ClipPlayer>(&player);
    for (int i = 0; i < kSequences; ++i) {
        const std::string name = "Part" + std::to_string(i);
        auto& part = scene.CreateGameObject(name, &root);
        // Long clips, so a reset of all of them lasts through the measurement.
        player.AddClip(
            {name, 1e5f, {{name, ClipProperty::localRotation, {{0, {0, 0, 0}}, {1e5f, {60, 0, 0}}}}}});
        auto& sequence = part.AddComponent<ClipSequence>();
        sequence._identifier = name;
        sequence._clipName = name;
        bed._sequences.push_back(Ref<Sequence>(&sequence));
    }
    return bed;
}

void RunFrames(benchmark::State& state, bool resetting) {
    Debug::SetStderrEnabled(false); // a reset logs every poll
    Runtime runtime(72);
    runtime.SetScene(std::make_unique<Scene>());
    BedController& bed = Populate(runtime.scene());
    runtime.RunFrame();
    if (resetting) {
        for (auto& sequence : bed._sequences) {
            sequence->PlayForward();
            bed.animation()->GetState(sequence->identifier())->set_normalizedTime(0.9f);
        }
        bed.ResetAll();
    }
    for (int i = 0; i < 200; ++i)
        runtime.RunFrame(); // past first-frame work and storage growth
    const long long before = bench::AllocationCount();
    for (auto _ : state)
        runtime.RunFrame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    if (resetting && bed._sequences.front()->isIdentity()) state.SkipWithError("the reset ended too early");
}

void BM_20SequencesIdle(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_20SequencesResetting(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_20SequencesIdle);
BENCHMARK(BM_20SequencesResetting);
} // namespace
