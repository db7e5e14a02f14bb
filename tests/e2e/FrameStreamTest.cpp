// The showroom streamed to the stream receiver, both as real processes: the receiver ticks, the
// application renders its head camera, and the frames written to disk are JPEGs of the streamed size.
#include "Subprocess.h"
#include "platform/net/UdpSocket.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kSource = TAVREL_SOURCE_DIR;
const std::string kVr = std::string(TAVREL_BINARY_DIR) + "/tavrel-vr";
const std::string kReceiver =
    std::string(TAVREL_BINARY_DIR) + "/tools/stream-receiver/tavrel-stream-receiver";

// Binding to port 0 makes the system choose an unused UDP port. The probe lives only as long as
// this call, so that a child process can bind the number afterwards.
int FreePort() {
    UdpSocket probe;
    probe.Bind(UdpEndpoint::Loopback(0));
    return probe.LocalPort();
}

// `command -v` exits with 0 only if the shell can find the tool.
bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// The number of the value goes into the test's directory name, and its name into the suffix of the
// test.
enum class Run { headless, window, headset };

// Headless, in the simulator window (under an X server of the test's own) and in the simulated
// headset: in the last two the streamer draws with the run's own graphics.
class FrameStream : public ::testing::TestWithParam<Run> {};

TEST_P(FrameStream, TheReceiverSavesJpegFramesOfTheShowroomAtTheStreamedSize) {
    const bool window = GetParam() == Run::window;
    const bool headset = GetParam() == Run::headset;
    // Declared before the receiver and the application, so it is destroyed after them: the X
    // server outlives the program that draws on it.
    std::optional<test::Subprocess> display;
    std::vector<std::string> vrCommand;
    if (window) {
        if (!OnPath("Xvfb")) {
            // Under CI a missing X server is a failure, so the window run can't drop out there
            // unnoticed. Elsewhere it is only skipped.
            if (std::getenv("CI")) FAIL() << "Xvfb is not installed (package xvfb)";
            GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        }
        // With -displayfd 1 Xvfb picks a free display number itself and writes it to standard
        // output once it is ready. Reading that line therefore both waits for the server and gives
        // the address: "99" becomes DISPLAY=:99.
        display.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24",
                                                 "-nolisten", "tcp"});
        const auto number = display->ReadLine(10s);
        ASSERT_TRUE(number) << "Xvfb did not start";
        vrCommand = {"env", "DISPLAY=:" + *number};
    }
    // The three runs may share one process, so the process id alone would not keep their
    // directories apart.
    const fs::path dir = fs::temp_directory_path() / ("tavrel-stream-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(static_cast<int>(GetParam())));
    fs::remove_all(dir);
    fs::create_directories(dir / "frames");
    if (headset) {
        // 0.0139 is 1/72 rounded, in step with the 72 fps of the scenario below.
        std::ofstream(dir / "headset.json") << R"({"period": 0.0139})";
        // Starting through env gives the variables to the application alone and leaves the test's
        // own environment as it is. XR_RUNTIME_JSON is where the OpenXR loader looks for the
        // runtime to use.
        vrCommand = {"env",
                     "XR_RUNTIME_JSON=" + std::string(TAVREL_BINARY_DIR) +
                         "/xr-test-runtime/tavrel_xr_test_runtime.json",
                     "TAVREL_XR_TEST_SCRIPT=" + (dir / "headset.json").string()};
    }
    // Both sides must agree on the pair: the receiver's --port is the streamer's ReceiverPort, and
    // its --tick-port the SenderPort.
    const int framePort = FreePort(), tickPort = FreePort();
    // The streamer's ports are set before it is switched on, so parallel tests never share a port.
    const fs::path scenario = dir / "stream.json";
    std::ofstream(scenario) << R"({ "format": "tavrel-scenario/1", "fps": 72, "duration": 20, "steps": [
        { "at": 0, "set": "@FrameStreamer#StreamingSendTest", "field": "ReceiverPort", "value": )"
                            << framePort << R"( },
        { "at": 0, "set": "@FrameStreamer#StreamingSendTest", "field": "SenderPort", "value": )"
                            << tickPort << R"( },
        { "at": 0, "set": "@FrameStreamer#StreamingSendTest", "field": "TimeFrame", "value": 0.25 },
        { "at": 0, "set": "@FrameStreamer", "active": true } ] })";

    // The receiver starts first and its first line is awaited, so it is up before the application
    // begins to stream. It ends by itself after two frames, or after 60 seconds without them.
    test::Subprocess receiver({kReceiver, "--port", std::to_string(framePort), "--tick-port",
                               std::to_string(tickPort), "--tick-interval", "0.1", "--out",
                               (dir / "frames").string(), "--count", "2", "--seconds", "60"});
    ASSERT_TRUE(receiver.ReadLine(10s)) << "the receiver did not start";
    // In the window and headset runs these words follow the env prefix; in the headless run the
    // list is still empty and begins with the program itself.
    for (const std::string& word :
         {kVr, std::string("run"), kSource + "/scenes/showroom.json", std::string("--scenario"),
          scenario.string(), std::string("--log"), (dir / "vr.log").string()})
        vrCommand.push_back(word);
    if (window)
        for (const char* word : {"--window", "--size", "640x360"})
            vrCommand.push_back(word);
    if (headset) vrCommand.push_back("--xr");
    // Nothing waits for the application: once the receiver has its frames, the destructor kills it
    // if it is still running.
    test::Subprocess vr(vrCommand);

    // No status means that the receiver was still running after a minute. What it wrote stays
    // readable in the pipe after its exit, so the output can be collected second.
    const auto status = receiver.Wait(60s);
    const std::string said = receiver.ReadRest(1s);
    ASSERT_TRUE(status) << "no two frames within a minute\n" << said;
    ASSERT_EQ(*status, 0) << said;

    tjhandle decoder = tjInitDecompress();
    for (const char* name : {"frame-000001.jpg", "frame-000002.jpg"}) {
        SCOPED_TRACE(name);
        std::ifstream file(dir / "frames" / name, std::ios::binary);
        std::vector<unsigned char> jpeg{std::istreambuf_iterator<char>(file), {}};
        // A file that is missing reads as an empty vector and stops here, before the decoder sees
        // it.
        ASSERT_GT(jpeg.size(), 100u);
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        ASSERT_EQ(tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                                      &colourspace),
                  0);
        // The same size is expected of all three runs, also of the window opened at 640x360, so
        // the streamed size doesn't follow the window.
        EXPECT_EQ(width, 854);
        EXPECT_EQ(height, 480);
        // Three bytes per pixel, 854 x 480 x 3 = 1,229,760 in all. The pitch of 0 passed below
        // tells the decoder that the rows follow each other without padding.
        std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
        ASSERT_EQ(tjDecompress2(decoder, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0),
                  0);
        // The spread is taken over all colour bytes together. A black or grey frame would give
        // about 0, and the room has to give more than 100 of the possible 255.
        const auto [low, high] = std::minmax_element(rgb.begin(), rgb.end());
        EXPECT_GT(*high - *low, 100) << "a picture of the room, not a uniform frame";
    }
    tjDestroy(decoder);
    // A failed ASSERT returns before this line, so the frames and the log of such a run stay on
    // disk.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Runs, FrameStream, ::testing::Values(Run::headless, Run::window, Run::headset),
                         [](const auto& info) {
                             return info.param == Run::window    ? "InTheWindow"
                                    : info.param == Run::headset ? "InTheHeadset"
                                                                 : "Headless";
                         });

} // namespace
} // namespace tavrel
