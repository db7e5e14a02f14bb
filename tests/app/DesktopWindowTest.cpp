// The simulator window end to end under a virtual X server: xdotool turns the head, pokes, walks and
// presses a scene key while the session records, and the recording replays headless with exit 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Shell.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(DesktopWindow, AnXdotoolSessionRecordsAFileThatReplaysHeadless) {
    if (Shell("command -v xvfb-run").exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    if (Shell("command -v xdotool").exitCode != 0)
        GTEST_SKIP() << "xdotool is not installed (package xdotool)";
    const fs::path folder = fs::temp_directory_path() / ("tavrel-window-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path recording = folder / "session.json";
    const std::string tool = (fs::path(TAVREL_BINARY_DIR) / "tavrel-vr").string();
    // The window takes its input a frame at a time, and a loaded machine may draw a frame a second,
    // so the script waits for the window rather than for the clock: F12 writes tavrel-NNN.png once
    // every event sent before it has been handled. SIGTERM then closes the window as its close
    // button would, and the run ends there.
    const fs::path script = folder / "session.sh";
    std::ofstream(script)
        << "cd " << folder.string() << "\n"
        << tool << " run " << TAVREL_SOURCE_DIR
        << "/scenes/showroom.json --window --size 640x360 --seconds 600 --record " << recording.string()
        << " &\n"
        << "pid=$!\n"
        << "handled() { xdotool key F12; for i in $(seq 600); do [ -f tavrel-00$1.png ] && return 0; "
           "sleep 0.1; done; echo \"the window never took F12 number $1\"; kill -TERM $pid; exit 1; }\n"
        << "w=$(timeout 60 xdotool search --sync --onlyvisible --name 'Tavrel VR' | head -n 1)\n"
        << "xdotool windowfocus --sync $w\n"
        << "xdotool mousemove --window $w 320 180 sleep 0.2 mousedown 3 mousemove --window $w "
           "400 190 sleep 0.1 mouseup 3 mousemove --window $w 300 220 sleep 0.1 click 1 keydown w\n"
        << "handled 1\n"
        << "xdotool keyup w key 1\n"
        << "handled 2\n"
        << "kill -TERM $pid\n"
        << "wait $pid\n";
    // SDL's D-Bus connection and the X server's GL driver leak at exit, which the leak checker of a
    // sanitizer build would report as this run's failure.
    const ShellOutcome recorded =
        Shell("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x600x24' sh " + script.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_THAT(recorded.output, HasSubstr("Recorded the session to"));
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("\"track\":\"@Rig\""));
    EXPECT_THAT(text.str(), HasSubstr("\"held\":true,\"key\":\"W\"")) << "the walk key reached the window";

    const ShellOutcome replayed = Shell(tool + " run scenes/showroom.json --scenario " + recording.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_THAT(replayed.output, HasSubstr("Scenario passed"));
    fs::remove_all(folder);
}

} // namespace
} // namespace tavrel::test
