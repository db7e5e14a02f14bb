// The frame streamer's two costs besides the capture (render_bench measures that): encoding a
// frame (854x480 by default, 1280x720 for a 30 fps cast) as JPEG on the sending thread, and a capture attempt
// that finds no receiver, which runs every frame on the main thread and must allocate nothing.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "streaming/JpegEncoder.h"
#include "streaming/StreamingSendTest.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tavrel;

// Smooth shading with hard edges and some grain, which costs an encoder about what a rendered room does.
CapturedImage RoomLikeFrame(int width, int height) {
    CapturedImage image;
    image.Resize(width, height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* pixel = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
            // The 854x480 layout, scaled to the frame.
            const int u = x * 854 / width, v = y * 480 / height;
            const bool wall = v < 300 && u > 200 && u < 650;
            const int grain = static_cast<int>((x * 2654435761u ^ y * 40503u) >> 29);
            const int shade = wall ? 170 + v / 20 : 90 + u / 12;
            pixel[0] = static_cast<std::uint8_t>(shade + grain);
            pixel[1] = static_cast<std::uint8_t>(shade + grain + (wall ? 4 : 0));
            pixel[2] = static_cast<std::uint8_t>(shade + 12 + grain);
        }
    return image;
}

void BM_EncodeFrame(benchmark::State& state) {
    JpegEncoder encoder;
    const CapturedImage frame =
        RoomLikeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t bytes = encoder.Encode(frame, 30).size();
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        bytes = encoder.Encode(frame, 30).size();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["jpeg bytes"] = static_cast<double>(bytes);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_EncodeFrame)->Args({854, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

// An attempt that passes the time gate and stops at the liveness check, as every attempt does
// while no receiver ticks.
void BM_CaptureAttemptWithoutReceiver(benchmark::State& state) {
    ScopedLogCapture log;
    Runtime runtime(72);
    runtime.SetScene(std::make_unique<Scene>("Bench"));
    auto& streamer = runtime.scene().CreateGameObject("Streamer").AddComponent<StreamingSendTest>();
    // Ports the system picks, so the benchmark never takes a receiver's.
    streamer.ReceiverPort = 0;
    streamer.SenderPort = 0;
    streamer.TimeFrame = 0;
    runtime.RunFrame();
    long long allocations = 0, attempts = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        streamer.RTImage();
        allocations += bench::AllocationCount() - before;
        ++attempts;
    }
    state.counters["allocs/attempt"] = static_cast<double>(allocations) / static_cast<double>(attempts);
}
BENCHMARK(BM_CaptureAttemptWithoutReceiver);

} // namespace
