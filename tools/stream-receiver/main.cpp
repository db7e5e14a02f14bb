// tavrel-stream-receiver: asks the application for frames by ticking its tick port, puts the frames
// back together and shows them in a window, writes them as numbered JPEG files, or serves them to
// browsers with the session's state.
#include "platform/net/UdpSocket.h"
#include "stream-receiver/CastHub.h"
#include "stream-receiver/FrameAssembler.h"
#include "stream-receiver/FrameDecoder.h"
#include "stream-receiver/FrameInfoReader.h"
#include "stream-receiver/FrameWindow.h"
#include "stream-receiver/ViewerServer.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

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
using namespace tavrel::stream;
// Set by the signal handler and read at the top of each pass of the main loop, so an interrupt
// still reaches the final summary and the destructors instead of ending the process on the spot.
std::atomic<bool> stopRequested{false};

// A signal handler may do very little, so this one only sets the flag and leaves all cleanup to
// main.
void RequestStop(int) {
    stopRequested = true;
}

// Pads the number to at least six digits: 42 becomes frame-000042.jpg and 1234567 keeps its seven.
// A file of the same name from an earlier run is replaced. A failed open also returns false,
// because writing to a stream that is not open sets its error state.
bool WriteFrame(const std::filesystem::path& folder, std::uint64_t number, std::span<const std::byte> jpeg) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.jpg", static_cast<unsigned long long>(number));
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    return static_cast<bool>(file);
}

// What the receiver reports about the stream: a copy of the assembler's totals, refreshed by the
// main loop, next to the two counts the loop keeps itself because the assembler does not see those
// cases.
struct Counts {
    AssemblerStats frames;
    std::uint64_t refused = 0;       // whole frames whose JPEG header is unreadable or claims too much
    std::uint64_t malformedInfo = 0; // info datagrams that do not fit their format

    std::uint64_t malformed() const { return frames.malformed + malformedInfo; }
};

// Builds the JSON text handed to the hub. The session is parsed so that it nests as JSON rather
// than as a quoted string, and an empty one becomes null. Any other text must be valid JSON, since
// parse throws on anything else.
std::string StateDocument(bool live, std::uint64_t fps, const Counts& counts, const std::string& session) {
    nlohmann::json document = {
        {"live", live},
        {"receiver",
         {{"fps", fps},
          {"lost", counts.frames.lost},
          {"malformed", counts.malformed()},
          {"duplicates", counts.frames.duplicates},
          {"refused", counts.refused}}},
        {"session", session.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(session)}};
    return document.dump();
}

} // namespace

// Exits with 2 when the options, sockets, folder, server, window or a frame file fail, with 1 when
// --seconds runs out before --count is reached, and otherwise with 0.
int main(int argc, char** argv) {
    CLI::App app{"Receives the frame stream of tavrel-vr and shows, saves or serves the frames"};
    int port = 4301;
    int tickPort = 4302;
    std::string framesAddress = "127.0.0.1";
    std::string tickAddress = "127.0.0.1";
    double tickInterval = 0.5;
    std::string outDir;
    std::uint64_t count = 0;
    double seconds = 0;
    // Optional, because 0 is a valid choice (any free port) and must stay distinct from not
    // serving at all.
    std::optional<int> httpPort;
    std::string listenAddress = "127.0.0.1";
    app.add_option("--port", port, "UDP port the frames arrive on")->check(CLI::Range(1, 65535));
    app.add_option("--address", framesAddress, "local address the frames arrive on (0.0.0.0: every one)");
    app.add_option("--tick-port", tickPort, "UDP port of the application's tick receiver")
        ->check(CLI::Range(1, 65535));
    app.add_option("--tick-address", tickAddress, "address of the application's tick receiver");
    app.add_option("--tick-interval", tickInterval, "seconds between ticks")->check(CLI::Range(0.05, 4.5));
    app.add_option("--out", outDir, "write each frame as DIR/frame-NNNNNN.jpg instead of showing it");
    app.add_option("--count", count, "exit after this many frames (no window unless --window)");
    app.add_option("--seconds", seconds,
                   "give up after this many seconds (exit 1 if --count was not reached)")
        ->check(CLI::PositiveNumber);
    app.add_option("--http", httpPort, "also serve the view to browsers on this TCP port (0: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--listen", listenAddress, "address the browsers' port listens on");
    bool forceWindow = false;
    bool noWindow = false;
    app.add_flag("--window", forceWindow, "show the frames even with --out or --count");
    app.add_flag("--no-window", noWindow, "never open a window (machines without a display)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit prints the help or the error and gives 0 for --help. Every other code becomes 2,
        // which keeps 1 for the unreached --count.
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    // The range checks on both ports keep these casts from cutting off any bits.
    const auto framesEndpoint = tavrel::UdpEndpoint::Parse(framesAddress, static_cast<std::uint16_t>(port));
    const auto tickEndpoint = tavrel::UdpEndpoint::Parse(tickAddress, static_cast<std::uint16_t>(tickPort));
    if (!framesEndpoint || !tickEndpoint) {
        std::fprintf(stderr, "tavrel-stream-receiver: --address and --tick-address take IPv4 addresses\n");
        return 2;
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

    // Only the frames socket is bound, since the application must know where to send; the other
    // one just sends ticks.
    tavrel::UdpSocket frames;
    tavrel::UdpSocket ticks;
    try {
        frames.Bind(*framesEndpoint);
        // Bursts of a whole frame arrive at once; room for several keeps loopback from dropping parts.
        frames.SetReceiveBufferSize(4 * 1024 * 1024);
        // Receive has to give up regularly even when nothing arrives, or the loop below could not
        // tick, report, poll the window or notice a stop request.
        frames.SetTimeouts(std::chrono::milliseconds(50), std::chrono::milliseconds(250));
    } catch (const tavrel::UdpError& error) {
        std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.what());
        return 2;
    }

    // Declared before the server, which keeps a reference to it, so that it is destroyed after the
    // server.
    CastHub hub;
    std::unique_ptr<ViewerServer> server;
    if (httpPort) {
        try {
            server = std::make_unique<ViewerServer>(hub, listenAddress, *httpPort);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.what());
            return 2;
        }
    }

    std::unique_ptr<FrameWindow> window;
    // A window is the default only when frames are neither saved nor counted. With --out alone
    // there is none, --out with --window opens one, and --no-window wins over --window.
    if (!noWindow && (forceWindow || (outDir.empty() && count == 0))) {
        window = std::make_unique<FrameWindow>();
        std::string error;
        if (!window->Open(error)) {
            std::fprintf(stderr, "tavrel-stream-receiver: %s\n", error.c_str());
            return 2;
        }
    }

    std::printf("receiving frames on %s, ticking %s\n", framesEndpoint->ToString().c_str(),
                tickEndpoint->ToString().c_str());
    if (server) std::printf("serving the view on http://%s:%d/\n", listenAddress.c_str(), server->port());
    // Output to a pipe is usually buffered; flushing lets a script read the chosen port right
    // away.
    std::fflush(stdout);

    FrameAssembler assembler;
    FrameDecoder decoder;
    Counts counts;
    FrameInfoMessage info;    // the last info datagram: the capture time of the frame it precedes
    std::string sessionState; // as the application last sent it
    // One byte more than the largest valid datagram, so an oversized one shows up as too long
    // instead of being cut to a length that looks valid.
    std::vector<std::byte> datagram(kHeaderLength + kMaxPartSize + 1);
    const auto started = Clock::now();
    // Due at once, so the first pass already asks for frames.
    auto nextTick = started;
    auto nextReport = started + std::chrono::seconds(1);
    auto nextState = started;
    std::optional<Clock::time_point> lastFrameAt;
    // The totals at the last report; subtracting them gives the figures for one second.
    AssemblerStats reported;
    std::uint64_t fps = 0;
    const std::array<std::byte, 1> tick{std::byte{1}};
    int exitCode = 0;
    while (!stopRequested) {
        const auto now = Clock::now();
        if (now >= nextTick) {
            try {
                ticks.SendTo(tick, *tickEndpoint);
            } catch (const tavrel::UdpError&) {
                // Nobody listens yet; the next tick tries again.
            }
            // Counted from now rather than from the missed deadline, so a slow pass is not
            // followed by a burst of ticks: with 0.5 s, a tick sent at 0.53 s puts the next at
            // 1.03 s.
            nextTick = now + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(tickInterval));
        }
        counts.frames = assembler.stats();
        if (now >= nextReport) {
            const auto& stats = counts.frames;
            // With 120 frames in total and 90 at the last report, this gives 30. Lost, malformed,
            // duplicate and refused counts are printed as running totals instead.
            fps = stats.frames - reported.frames;
            std::printf("frames %llu  bytes %llu  lost %llu  malformed %llu  duplicates %llu  refused %llu\n",
                        static_cast<unsigned long long>(fps),
                        static_cast<unsigned long long>(stats.bytes - reported.bytes),
                        static_cast<unsigned long long>(stats.lost),
                        static_cast<unsigned long long>(counts.malformed()),
                        static_cast<unsigned long long>(stats.duplicates),
                        static_cast<unsigned long long>(counts.refused));
            std::fflush(stdout);
            if (window)
                window->SetStatus(std::to_string(fps) + " fps, " + std::to_string(stats.lost) + " lost");
            reported = stats;
            // Advances by whole seconds from the start, so small delays do not add up.
            nextReport += std::chrono::seconds(1);
        }
        // Viewers get a state four times a second. The stream counts as live while the last
        // accepted frame is under two seconds old; before the first one it is not live.
        if (server && now >= nextState) {
            const bool live = lastFrameAt && now - *lastFrameAt < std::chrono::seconds(2);
            hub.PublishState(StateDocument(live, fps, counts, sessionState));
            nextState = now + std::chrono::milliseconds(250);
        }
        // 0 means no limit. A reached --count leaves the loop further down, so getting here with a
        // count set means it was not reached.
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
        // The wait ended without a datagram; go round again so the timers above get their turn.
        if (!length) continue;
        const std::span<const std::byte> received(datagram.data(), std::min(*length, datagram.size()));
        // Info datagrams share the port with the frame parts, so they are sorted out here and
        // never reach the assembler.
        if (DataType(received) == kInfoDataType) {
            if (auto message = ReadFrameInfo(received)) {
                info = std::move(*message);
                if (info.stateJson != sessionState) {
                    sessionState = info.stateJson;
                    // Makes the state due, so the next pass publishes it without waiting out the
                    // 250 ms.
                    nextState = now; // a new step shows at once
                }
            } else {
                ++counts.malformedInfo;
            }
            continue;
        }
        // Yields a frame only when this datagram completes one.
        const auto frame = assembler.Add(received);
        if (!frame) continue;
        // Checked before any use, so a refused image reaches no file, browser or window and does
        // not count towards live.
        if (!decoder.Check(frame->image)) {
            ++counts.refused;
            continue;
        }
        lastFrameAt = now;
        // The assembler is not told about refusals, so its total need not match the number of
        // files written.
        if (!outDir.empty() && !WriteFrame(outDir, assembler.stats().frames, frame->image)) {
            std::fprintf(stderr, "tavrel-stream-receiver: cannot write a frame to %s\n", outDir.c_str());
            return 2;
        }
        // The capture time belongs to this frame only if the ids match. If frame 8 completes while
        // the last info is for frame 7, 0 is sent rather than the time of another frame.
        if (server)
            hub.PublishFrame(frame->frameId, info.frameId == frame->frameId ? info.captureTimeMillis : 0,
                             frame->image);
        if (window) window->Show(frame->image);
        // Tested after delivery, so the last counted frame is still written, served and shown.
        if (count > 0 && assembler.stats().frames >= count) break;
    }
    // Taken again because the copy made at the top of the pass misses a frame completed later in
    // that pass.
    counts.frames = assembler.stats();
    const auto& stats = counts.frames;
    std::printf(
        "received %llu frames, %llu bytes, %llu lost, %llu malformed, %llu duplicates, %llu refused\n",
        static_cast<unsigned long long>(stats.frames), static_cast<unsigned long long>(stats.bytes),
        static_cast<unsigned long long>(stats.lost), static_cast<unsigned long long>(counts.malformed()),
        static_cast<unsigned long long>(stats.duplicates), static_cast<unsigned long long>(counts.refused));
    return exitCode;
}
