// tavrel-stream-receiver: asks the application for frames by ticking its tick port, puts the frames
// back together and shows them in a window, or writes them as numbered JPEG files.
#include "platform/net/UdpSocket.h"
#include "stream-receiver/FrameAssembler.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <turbojpeg.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

// Shows decoded frames; the title carries the frame rate and the loss count.
class FrameWindow {
public:
    bool Open(std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); use --out DIR or --count N";
            return false;
        }
        window_ = SDL_CreateWindow("tavrel stream", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 854, 480,
                                   SDL_WINDOW_RESIZABLE);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); use --out DIR or --count N";
            return false;
        }
        decoder_ = tjInitDecompress();
        return decoder_ != nullptr;
    }

    ~FrameWindow() {
        if (decoder_) tjDestroy(decoder_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // False when the user closed the window.
    bool Poll() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return false;
        return true;
    }

    void Show(std::span<const std::byte> jpeg) {
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::byte*>(jpeg.data()));
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(decoder_, bytes, jpeg.size(), &width, &height, &subsampling, &colourspace) !=
            0)
            return;
        if (width != width_ || height != height_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width,
                                         height);
            width_ = width;
            height_ = height;
            pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        }
        if (!texture_ ||
            tjDecompress2(decoder_, bytes, jpeg.size(), pixels_.data(), width, 0, height, TJPF_RGB, 0) != 0)
            return;
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 3);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void SetStatus(const std::string& status) {
        SDL_SetWindowTitle(window_, ("tavrel stream - " + status).c_str());
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    tjhandle decoder_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

bool WriteFrame(const std::filesystem::path& folder, std::uint64_t number, std::span<const std::byte> jpeg) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.jpg", static_cast<unsigned long long>(number));
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Receives the frame stream of tavrel-vr on this machine and shows or saves the frames"};
    int port = 4301;
    int tickPort = 4302;
    double tickInterval = 0.5;
    std::string outDir;
    std::uint64_t count = 0;
    double seconds = 0;
    app.add_option("--port", port, "UDP port the frames arrive on")->check(CLI::Range(1, 65535));
    app.add_option("--tick-port", tickPort, "UDP port of the application's tick receiver")
        ->check(CLI::Range(1, 65535));
    app.add_option("--tick-interval", tickInterval, "seconds between ticks")->check(CLI::Range(0.05, 4.5));
    app.add_option("--out", outDir, "write each frame as DIR/frame-NNNNNN.jpg instead of showing it");
    app.add_option("--count", count, "exit after this many frames (no window unless --window)");
    app.add_option("--seconds", seconds,
                   "give up after this many seconds (exit 1 if --count was not reached)")
        ->check(CLI::PositiveNumber);
    bool forceWindow = false;
    app.add_flag("--window", forceWindow, "show the frames even with --out or --count");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    if (!outDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(outDir, error);
        if (error) {
            std::fprintf(stderr, "tavrel-stream-receiver: cannot create %s: %s\n", outDir.c_str(),
                         error.message().c_str());
            return 2;
        }
    }

    tavrel::UdpSocket frames;
    tavrel::UdpSocket ticks;
    try {
        frames.Bind(tavrel::UdpEndpoint::Loopback(static_cast<std::uint16_t>(port)));
        // Bursts of a whole frame arrive at once; room for several keeps loopback from dropping parts.
        frames.SetReceiveBufferSize(4 * 1024 * 1024);
        frames.SetTimeouts(std::chrono::milliseconds(50), std::chrono::milliseconds(250));
    } catch (const tavrel::UdpError& error) {
        std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.what());
        return 2;
    }

    std::unique_ptr<FrameWindow> window;
    if (forceWindow || (outDir.empty() && count == 0)) {
        window = std::make_unique<FrameWindow>();
        std::string error;
        if (!window->Open(error)) {
            std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.c_str());
            return 2;
        }
    }

    std::printf("receiving frames on 127.0.0.1:%d, ticking 127.0.0.1:%d\n", port, tickPort);
    std::fflush(stdout);

    tavrel::stream::FrameAssembler assembler;
    std::vector<std::byte> datagram(tavrel::stream::kHeaderLength + tavrel::stream::kMaxPartSize + 1);
    const auto started = Clock::now();
    auto nextTick = started;
    auto nextReport = started + std::chrono::seconds(1);
    tavrel::stream::AssemblerStats reported;
    const std::array<std::byte, 1> tick{std::byte{1}};
    int exitCode = 0;
    while (!stopRequested) {
        const auto now = Clock::now();
        if (now >= nextTick) {
            try {
                ticks.SendTo(tick, tavrel::UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort)));
            } catch (const tavrel::UdpError&) {
                // Nobody listens yet; the next tick tries again.
            }
            nextTick = now + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(tickInterval));
        }
        if (now >= nextReport) {
            const auto& stats = assembler.stats();
            std::printf("frames %llu  bytes %llu  lost %llu  malformed %llu\n",
                        static_cast<unsigned long long>(stats.frames - reported.frames),
                        static_cast<unsigned long long>(stats.bytes - reported.bytes),
                        static_cast<unsigned long long>(stats.lost),
                        static_cast<unsigned long long>(stats.malformed));
            std::fflush(stdout);
            if (window)
                window->SetStatus(std::to_string(stats.frames - reported.frames) + " fps, " +
                                  std::to_string(stats.lost) + " lost");
            reported = stats;
            nextReport += std::chrono::seconds(1);
        }
        if (seconds > 0 && now - started >= std::chrono::duration<double>(seconds)) {
            if (count > 0) exitCode = 1;
            break;
        }
        if (window && !window->Poll()) break;

        std::optional<std::size_t> length;
        try {
            length = frames.Receive(datagram);
        } catch (const tavrel::UdpError& error) {
            std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.what());
            return 2;
        }
        if (!length) continue;
        const std::size_t size = std::min(*length, datagram.size());
        const auto frame = assembler.Add(std::span<const std::byte>(datagram.data(), size));
        if (!frame) continue;
        if (!outDir.empty() && !WriteFrame(outDir, assembler.stats().frames, frame->image)) {
            std::fprintf(stderr, "tavrel-stream-receiver: cannot write a frame to %s\n", outDir.c_str());
            return 2;
        }
        if (window) window->Show(frame->image);
        if (count > 0 && assembler.stats().frames >= count) break;
    }
    const auto& stats = assembler.stats();
    std::printf("received %llu frames, %llu bytes, %llu lost, %llu malformed\n",
                static_cast<unsigned long long>(stats.frames), static_cast<unsigned long long>(stats.bytes),
                static_cast<unsigned long long>(stats.lost),
                static_cast<unsigned long long>(stats.malformed));
    return exitCode;
}
