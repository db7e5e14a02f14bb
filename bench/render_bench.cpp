// Drawing the showroom on the machine's GL (llvmpipe where there is no GPU): the CPU cost of
// gathering and submitting one frame, a whole frame at 1280x720, and the frame streamer's 854x480
// capture with read-back. A counting operator new shows whether a steady frame allocates.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderView.h"
#include "platform/scene/SceneLoader.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace tavrel;

const std::filesystem::path kScenes = std::filesystem::path(__FILE__).parent_path().parent_path() / "scenes";

// The showroom run past its start, with a headless drawing context.
struct Showroom {
    ScopedLogCapture log;
    Runtime runtime{72};
    std::unique_ptr<Graphics> graphics;
    Camera* camera = nullptr;
    std::string error;
    Showroom() {
        SceneLoadResult result = LoadSceneFile(kScenes / "showroom.json");
        if (!result.ok()) throw std::runtime_error(result.errors.front().ToString());
        runtime.SetScene(std::move(result.scene));
        for (int i = 0; i < 216; ++i)
            runtime.RunFrame();
        camera = Camera::main();
        graphics = Graphics::CreateHeadless(error);
    }
};

void Report(benchmark::State& state, Graphics& graphics, long long allocations, long long frames) {
    const FrameStats& stats = graphics.renderer().stats();
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["state changes"] = stats.stateChanges;
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

// How a frame benchmark treats the GPU's work: not waited for, waited for outside the timed part
// (what the main thread spends submitting), or waited for inside it (the whole frame).
enum class GpuWait { none, untimed, timed };

// Runs `frame` once per iteration, counting its allocations, and reports the last frame's draws.
template <class Frame>
void TimeFrames(benchmark::State& state, Graphics& graphics, GpuWait wait, Frame&& frame) {
    if (wait != GpuWait::none) glFinish();
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        frame();
        if (wait == GpuWait::timed) glFinish();
        allocations += bench::AllocationCount() - before;
        ++frames;
        if (wait == GpuWait::untimed) {
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }
    Report(state, graphics, allocations, frames);
}

// Gathering the scene and issuing its GL calls, without waiting for the pixels.
void BM_SubmitShowroomFrame(benchmark::State& state) {
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    RenderTarget target;
    target.Resize(1280, 720, 4);
    target.BindForDrawing();
    room.graphics->renderer().Render(room.runtime.scene(), *room.camera, 1280, 720); // warm-up
    TimeFrames(state, *room.graphics, GpuWait::untimed,
               [&] { room.graphics->renderer().Render(room.runtime.scene(), *room.camera, 1280, 720); });
}
BENCHMARK(BM_SubmitShowroomFrame)->Unit(benchmark::kMillisecond);

// A headset frame at 1440x1600 per eye: the scene gathered once, then submitted for one eye (what
// a mono frame costs) or for both, 63 mm apart with a headset's asymmetric fields of view. The
// second eye costs only its own culling and draw calls, so both stay well under twice one.
void BM_HeadsetFrameSubmit(benchmark::State& state) {
    const int eyes = static_cast<int>(state.range(0));
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    constexpr int kWidth = 1440, kHeight = 1600;
    RenderTarget target;
    target.Resize(kWidth, kHeight, 0);
    target.BindForDrawing();
    const Transform& head = room.camera->transform();
    RenderView views[2];
    for (int eye = 0; eye < 2; ++eye) {
        const float side = eye == 0 ? -1.0f : 1.0f;
        const float degrees = 3.14159265f / 180;
        views[eye].view = RenderView::ViewMatrix(
            head.position() + head.rotation() * Vector3(side * 0.0315f, 0, 0), head.rotation());
        // The outer edge of each eye's view reaches further than the inner one.
        const float outer = 50 * degrees, inner = 40 * degrees;
        views[eye].projection =
            eye == 0 ? RenderView::Frustum(-outer, inner, 44 * degrees, -50 * degrees, 0.05f, 100)
                     : RenderView::Frustum(-inner, outer, 44 * degrees, -50 * degrees, 0.05f, 100);
        views[eye].width = kWidth;
        views[eye].height = kHeight;
        views[eye].clearColor = room.camera->clearColor;
    }
    FrameRenderer& renderer = room.graphics->renderer();
    const auto frame = [&] {
        renderer.Gather(room.runtime.scene());
        for (int eye = 0; eye < eyes; ++eye)
            renderer.Submit(views[eye]);
    };
    // Warm-up: the first frames size the lists for both views.
    for (int i = 0; i < 3; ++i)
        frame();
    TimeFrames(state, *room.graphics, GpuWait::untimed, frame);
}
BENCHMARK(BM_HeadsetFrameSubmit)->ArgName("eyes")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The scene walk alone: world matrices and draw lists, no GL.
void BM_GatherShowroom(benchmark::State& state) {
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    room.graphics->renderer().Gather(room.runtime.scene());
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        room.graphics->renderer().Gather(room.runtime.scene());
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_GatherShowroom)->Unit(benchmark::kMicrosecond);

// A whole frame: submitted, drawn and finished.
void BM_ShowroomFrameTotal(benchmark::State& state) {
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    RenderTarget target;
    target.Resize(1280, 720, static_cast<int>(state.range(0)));
    target.BindForDrawing();
    // The driver compiles its resolve shader on first use.
    room.graphics->renderer().Render(room.runtime.scene(), *room.camera, 1280, 720);
    target.Resolve();
    target.BindForDrawing();
    TimeFrames(state, *room.graphics, GpuWait::timed, [&] {
        target.BindForDrawing();
        room.graphics->renderer().Render(room.runtime.scene(), *room.camera, 1280, 720);
        target.Resolve();
    });
}
BENCHMARK(BM_ShowroomFrameTotal)
    ->ArgName("samples")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A square grid of unit boxes 2 m apart seen from one corner at eye height, as the comparison with
// the other engine lays it out: a few hundred of them in view, the rest behind or beside the camera.
struct BoxGrid {
    Scene scene{"Grid"};
    Camera* camera = nullptr;
    std::unique_ptr<Graphics> graphics;
    std::string error;
    explicit BoxGrid(int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            GameObject& box = scene.CreateGameObject("Box");
            box.transform().set_position(
                {2.0f * static_cast<float>(i % side), 0.5f, 2.0f * static_cast<float>(i / side)});
            box.AddComponent<Renderer>().set_color({0.8f, 0.5f, 0.3f, 1});
        }
        GameObject& eye = scene.CreateGameObject("Eye");
        eye.transform().set_position({-3, 1.7f, -3});
        eye.transform().set_rotation(math::FromEuler({10, 45, 0}));
        camera = &eye.AddComponent<Camera>();
        camera->far = 60;
        graphics = Graphics::CreateHeadless(error);
    }
};

// A whole frame of the grid at 1280x720 without multisampling: gathered, culled, drawn, finished.
void BM_BoxGridFrame(benchmark::State& state) {
    BoxGrid grid(static_cast<int>(state.range(0)));
    if (!grid.graphics) return state.SkipWithError(grid.error.c_str());
    RenderTarget target;
    target.Resize(1280, 720);
    target.BindForDrawing();
    FrameRenderer& renderer = grid.graphics->renderer();
    renderer.Render(grid.scene, *grid.camera, 1280, 720);
    TimeFrames(state, *grid.graphics, GpuWait::timed,
               [&] { renderer.Render(grid.scene, *grid.camera, 1280, 720); });
    state.counters["drawn"] = renderer.stats().meshes;
    state.counters["culled"] = renderer.stats().culled;
}
BENCHMARK(BM_BoxGridFrame)
    ->ArgName("boxes")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the frame streamer does each frame: render a camera off screen and read its pixels back.
void BM_Capture854x480(benchmark::State& state) {
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    room.graphics->set_samples(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> rgb(854 * 480 * 3);
    room.graphics->Capture(room.runtime.scene(), *room.camera, 854, 480, rgb);
    TimeFrames(state, *room.graphics, GpuWait::none,
               [&] { room.graphics->Capture(room.runtime.scene(), *room.camera, 854, 480, rgb); });
}
BENCHMARK(BM_Capture854x480)
    ->ArgName("samples")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame streamer's main-thread time per capture at 30 captures a second (4x multisampling, as
// it captures): waiting for the pixels (async 0) against drawing without waiting and taking what an
// earlier one has ready (async 1; a capture is resolved on one later call and read on another). The
// rest of each 33 ms frame passes untimed, as the run's other work; the median shows the steady cost
// where the mean also carries the machine's other load.
void BM_StreamCapture(benchmark::State& state) {
    Showroom room;
    if (!room.graphics) return state.SkipWithError(room.error.c_str());
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool async = state.range(2) != 0;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const void* owner = &rgb;
    long long collected = 0;
    std::vector<double> times;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
        const auto start = std::chrono::steady_clock::now();
        if (async) {
            while (room.graphics->TakeCapture(owner, rgb))
                ++collected;
            room.graphics->StartCapture(owner, room.runtime.scene(), *room.camera, width, height, 0);
        } else {
            room.graphics->Capture(room.runtime.scene(), *room.camera, width, height, rgb);
            ++collected;
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(times.back());
    }
    std::sort(times.begin(), times.end());
    state.counters["median ms"] = times[times.size() / 2] * 1000;
    state.counters["collected/capture"] =
        static_cast<double>(collected) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreamCapture)
    ->ArgNames({"width", "height", "async"})
    ->Args({854, 480, 0})
    ->Args({854, 480, 1})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
