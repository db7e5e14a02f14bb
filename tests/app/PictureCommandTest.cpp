// Pictures from the command line: the screenshot step, `shot`, `--screenshots` and `--window`.
// Tests that draw skip where the machine has no GL driver (or no Xvfb for the window).
#include "app/Scenario.h"
#include "platform/assets/Texture.h"
#include "platform/render/Graphics.h"
#include "support/Shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::Shell;
using Outcome = test::ShellOutcome;

// Runs the built executable through shell command lines and judges it by exit code, output and the
// picture files left on disk. One test works in-process instead, feeding broken steps to the
// scenario loader and checking its errors. Fixture tests get a folder of their own, which takes
// the scenarios they write and receives the pictures. A test that must draw asks HasHeadlessGl
// first and skips with the reason it gives, while tests of a missing driver or display create that
// condition for the one command they run.
const std::string& Tool() {
    // The trailing space belongs to the string, so tests append a subcommand directly and "shot
    // ..." does not run into the program name. Built on first use and then shared.
    static const std::string tool = (fs::path(TAVREL_BINARY_DIR) / "tavrel-vr ").string();
    return tool;
}

// Attempts a real context in the test process and reports only whether that worked. Callers stream
// `why` into the skip message.
bool HasHeadlessGl(std::string& why) {
    return Graphics::CreateHeadless(why) != nullptr;
}

// TearDown also runs after a skip or a failed ASSERT, so tests can return early without cleaning
// up.
class PictureCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the test name keeps apart the
        // tests within one process.
        folder =
            fs::temp_directory_path() / ("tavrel-pictures-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before a command reads it. Writing the same name again replaces the earlier text.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    fs::path folder;
};

// Needs no GL, because a bad step is refused while the scenario loads, before anything is drawn.
TEST(ScreenshotStep, BadStepsNameTheKeyAndTheReason) {
    struct Case {
        const char* step;
        const char* pointer;
        const char* message;
    };
    // For example, a width of 0 in [0, 360] is below the range and is reported at /steps/0/size.
    // In "tour/../../view.png" the first .. only cancels "tour" and the second climbs out of the
    // folder, so the path is refused although it is relative.
    const Case cases[] = {
        {R"({"at": 1, "screenshot": "view.jpg"})", "/steps/0/screenshot", "a .png file"},
        {R"({"at": 1, "screenshot": "view.png", "size": [0, 360]})", "/steps/0/size", "each 1 to 8192"},
        {R"({"at": 1, "screenshot": "view.png", "size": "640x360"})", "/steps/0/size", "[width, height]"},
        {R"({"at": 1, "screenshot": "view.png", "camera": "Rig/Eye"})", "/steps/0/camera", "@Path#Camera"},
        {R"({"at": 1, "screenshot": "view.png", "onRequest": "yes"})", "/steps/0/onRequest", "true or false"},
        {R"({"at": 1, "screenshot": "view.png", "hold": 1})", "/steps/0/hold", "does not belong"},
        {R"({"at": 1, "screenshot": "/tmp/view.png"})", "/steps/0/screenshot", "an absolute path"},
        {R"({"at": 1, "screenshot": "tour/../../view.png"})", "/steps/0/screenshot",
         "leaves the screenshot folder"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        // Each case is the only step of an otherwise valid scenario, which is why the expected
        // pointers start with /steps/0.
        const std::string text = std::string(R"({"format": "tavrel-scenario/1", "steps": [)") + c.step + "]}";
        EXPECT_FALSE(LoadScenarioText(text, "s.json", errors)) << c.step;
        // Exactly one error: a bad step must not set off follow-up messages. ASSERT, because the
        // next lines index errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.step;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.step;
        EXPECT_THAT(errors[0].message, HasSubstr(c.message)) << c.step;
    }
}

TEST_F(PictureCommand, ShotWritesAPictureOfTheRequestedSize) {
    std::string why;
    if (!HasHeadlessGl(why)) GTEST_SKIP() << why;
    const fs::path out = folder / "showroom.png";
    const Outcome outcome =
        Shell(Tool() + "shot scenes/showroom.json --at 0.5 --size 320x180 --out " + out.string());
    // ASSERT, since a failed command may leave no picture to decode below.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // Decoding the file shows that it is a readable image and that --size gave its real
    // dimensions, which a check for existence would not.
    const auto image = Texture::FromFile(out.string());
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 180);
}

// Any moment, also one between two frames, and with a scenario whose steps go on past it.
TEST_F(PictureCommand, ShotTakesItsPictureAtOrdinaryTimes) {
    std::string why;
    if (!HasHeadlessGl(why)) GTEST_SKIP() << why;
    // The time is kept as text because it serves both as the --at argument and as the file name.
    // With a file for each time, a picture from an earlier pass cannot satisfy the existence
    // check.
    for (const char* at : {"0.1", "0.2", "0.6", "1.1"}) {
        SCOPED_TRACE(at);
        const fs::path out = folder / (std::string(at) + ".png");
        const Outcome outcome =
            Shell(Tool() + "shot scenes/showroom.json --scenario tests/scenarios/showroom.tour.json --at " +
                  at + " --size 32x18 --out " + out.string());
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // Scenario steps later than the picture are not reached, and must not be reported as
        // failures.
        EXPECT_THAT(outcome.output, ::testing::Not(HasSubstr("FAIL"))) << outcome.output;
        EXPECT_TRUE(fs::exists(out));
    }
}

// The first run comes before the GL check on purpose: a step marked onRequest draws nothing
// without --screenshots, so that half must pass on a machine without a driver too.
TEST_F(PictureCommand, StepsOnRequestDrawOnlyWithAScreenshotFolder) {
    const fs::path scenario = Write("tour.json", R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.2, "screenshot": "start.png", "size": [64, 36], "onRequest": true}]})");
    Outcome outcome = Shell(Tool() + "run scenes/showroom.json --scenario " + scenario.string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_FALSE(fs::exists(folder / "start.png"));

    std::string why;
    if (!HasHeadlessGl(why)) GTEST_SKIP() << why;
    // Not created here, so the run has to make the folder itself.
    const fs::path pictures = folder / "pictures";
    outcome = Shell(Tool() + "run scenes/showroom.json --scenario " + scenario.string() + " --screenshots " +
                    pictures.string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(fs::exists(pictures / "start.png")) << outcome.output;
}

// A scenario is data: its pictures stay in the screenshot folder, and a link planted there is not
// followed to overwrite what it points at.
TEST_F(PictureCommand, AScenarioCannotWriteOutsideTheScreenshotFolder) {
    std::string why;
    if (!HasHeadlessGl(why)) GTEST_SKIP() << why;
    const fs::path pictures = folder / "pictures";
    fs::create_directories(pictures);
    const fs::path victim = Write("victim.png", "keep me");
    // Two ways out: link.png is itself a link to a file outside, and "out" is a linked folder
    // through which out/escaped.png would land in `folder`. Neither name is absolute or contains
    // .., so only the file system shows where it leads.
    fs::create_symlink(victim, pictures / "link.png");
    fs::create_directory_symlink(folder, pictures / "out");
    for (const char* name : {"link.png", "out/escaped.png"}) {
        SCOPED_TRACE(name);
        const fs::path scenario = Write("s.json", std::string(R"({"format": "tavrel-scenario/1", "steps": [
            {"at": 0.2, "screenshot": ")") + name + R"(", "size": [16, 9]}]})");
        const Outcome outcome = Shell(Tool() + "run scenes/showroom.json --scenario " + scenario.string() +
                                      " --screenshots " + pictures.string());
        EXPECT_NE(outcome.exitCode, 0) << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr("refused")) << outcome.output;
    }
    // The content is compared because an overwritten victim would still exist.
    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_FALSE(fs::exists(folder / "escaped.png"));
}

// LIBGL_DRIVERS_PATH is where Mesa looks for its drivers. Pointing it at a missing folder for this
// command alone provokes the failure, so the test does not skip.
TEST_F(PictureCommand, WithoutAGlDriverPicturesFailInOneLineWithExitTwo) {
    const Outcome outcome = Shell("LIBGL_DRIVERS_PATH=/nonexistent " + Tool() +
                                  "shot scenes/showroom.json --at 0 --out " + (folder / "x.png").string());
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("tavrel-vr: EGL could not open the surfaceless display"));
    EXPECT_FALSE(fs::exists(folder / "x.png"));
}

// SDL_VIDEODRIVER is removed along with the display variables, as a value such as "dummy" would
// let SDL start without a display. The limit of one second bounds the run should a window open
// after all.
TEST_F(PictureCommand, WindowWithoutADisplayFailsInOneLineWithExitTwo) {
    const Outcome outcome = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Tool() +
                                  "run scenes/sample.json --window --seconds 1");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("tavrel-vr: no display for a window"));
}

// No --seconds is given, so the end must come from the scenario. The -a option lets xvfb-run pick
// a free server number, so other X servers on the machine do not get in the way.
TEST_F(PictureCommand, WindowOpensUnderXvfbRunsTheScenarioAndEndsByItself) {
    // `command -v` fails when the shell finds no such program, which makes it a cheap test for the
    // package.
    if (Shell("command -v xvfb-run").exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    const fs::path scenario = Write("window.json", R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.3, "screenshot": "window.png", "size": [64, 36]}]})");
    // SDL's D-Bus connection and the X server's GL driver keep memory until exit; those are not
    // ours to free, so a leak-checking build looks for leaks in the headless tests only.
    const Outcome outcome = Shell("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' " +
                                  Tool() + "run scenes/showroom.json --window --size 320x180 --scenario " +
                                  scenario.string() + " --screenshots " + folder.string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("Scenario passed"));
    EXPECT_TRUE(fs::exists(folder / "window.png"));
}

} // namespace
} // namespace tavrel
