// Frame cost of the tween and animation phases, and heap allocations per frame once running (which
// must be zero: the phases reuse their storage).
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
using namespace tavrel;

AnimationClipData BedClip() {
    AnimationClipData clip{"Raise", 2.0f, {}};
    clip.curves.push_back(
        {"Base/Column", ClipProperty::localPosition, {{0, {0, 0, 0}}, {1, {0, 0.4f, 0}}, {2, {0, 0.6f, 0}}}});
    clip.curves.push_back({"Base/Back", ClipProperty::localRotation, {{0, {0, 0, 0}}, {2, {60, 0, 0}}}});
    clip.curves.push_back(
        {"Base", ClipProperty::localScale, {{0, {1, 1, 1}}, {1, {1.1f, 1, 1}}, {2, {1, 1, 1}}}});
    return clip;
}

// tweens: running tweens; players: playing clip players of three curves each.
void Populate(Scene& scene, int tweens, int players, float* sink) {
    for (int i = 0; i < tweens; ++i) {
        auto& panel = scene.CreateGameObject("Panel" + std::to_string(i));
        Tween::Start(panel, {.from = 0,
                             .to = 1,
                             .duration = 0.5f + 0.01f * static_cast<float>(i),
                             .ease = Ease::InOutSine,
                             .pingPong = kForever,
                             .onUpdate = [sink](float v) { *sink += v; }});
    }
    for (int i = 0; i < players; ++i) {
        auto& bed = scene.CreateGameObject("Bed" + std::to_string(i));
        auto& base = scene.CreateGameObject("Base", &bed);
        scene.CreateGameObject("Column", &base);
        scene.CreateGameObject("Back", &base);
        auto& player = bed.AddComponent<ClipPlayer>();
        player.AddClip(BedClip()).set_wrapMode(i % 2 ? WrapMode::Loop : WrapMode::ClampForever);
        player.Play("Raise");
    }
}

void RunFrames(benchmark::State& state, int tweens, int players) {
    Runtime runtime(72);
    runtime.SetScene(std::make_unique<Scene>());
    float sink = 0;
    Populate(runtime.scene(), tweens, players, &sink);
    for (int i = 0; i < 200; ++i)
        runtime.RunFrame(); // past first-frame work and storage growth
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::DoNotOptimize(sink);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
}

// The frame loop alone, so the phases' own share can be read off.
void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, 0, 0);
}
void BM_100Tweens20ClipPlayers(benchmark::State& state) {
    RunFrames(state, 100, 20);
}
void BM_1000Tweens200ClipPlayers(benchmark::State& state) {
    RunFrames(state, 1000, 200);
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_100Tweens20ClipPlayers);
BENCHMARK(BM_1000Tweens200ClipPlayers);
} // namespace
