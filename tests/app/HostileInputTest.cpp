// tavrel-vr against hostile and careless input: each case must end on its own, quickly, within a
// memory limit, with its exit code and a one-line reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The sanitizers reserve terabytes of shadow memory and hold freed memory back for a while, so
// memory is limited and compared only in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPlainMemory = false;
#else
constexpr bool kPlainMemory = true;
#endif
constexpr rlim_t kAddressSpace = rlim_t{2} << 30;
constexpr auto kTimeLimit = std::chrono::seconds(30);

struct Outcome {
    int exitCode = -1; // -1: killed, by a signal or the time limit
    std::string output;
    double seconds = 0;
    long peakKilobytes = 0; // resident set at its largest
};

// Runs tavrel-vr from the source folder with standard output and error on one pipe.
Outcome RunLimited(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        if (kPlainMemory) {
            const rlimit memory{kAddressSpace, kAddressSpace};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        if (::chdir(TAVREL_SOURCE_DIR) != 0) ::_exit(127);
        ::setenv("TAVREL_AUDIO", "off", 1);
        const char* program = TAVREL_BINARY_DIR "/tavrel-vr";
        std::vector<char*> argv{const_cast<char*>(program)};
        for (auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Outcome outcome;
    const auto deadline = start + kTimeLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
        if (got <= 0) break;
        outcome.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i)
        out += open;
    for (int i = 0; i < depth; ++i)
        out += close;
    return out;
}

// A folder of hostile files, made once for the whole table.
class HostileInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("tavrel-hostile-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes" / "prefabs");
        Write(
            "scenes/deep-args.json",
            R"({"format":"tavrel-scene/1","objects":[{"name":"A","components":[{"type":"PokeButton","fields":{"onPress":[{"target":"@A","method":"X","args":[)" +
                Nested(R"({"a":)", "}", 70'000) + "]}]}}]}]}");
        Write(
            "deep-call.json",
            R"({"format":"tavrel-scenario/1","steps":[{"at":0,"call":"@Ball#Rigidbody","method":"M","args":[)" +
                Nested("[", "]", 100'000) + "]}]}");
        Write(
            "deep-equals.json",
            R"({"format":"tavrel-scenario/1","steps":[{"at":0,"expect":"@Ball#Rigidbody","field":"mass","equals":)" +
                Nested("[", "]", 20'000) + "}]}");
        // Each of 25 prefabs places the next twice: 2^25 objects unless something stops it.
        for (int level = 0; level < 25; ++level) {
            const std::string next = "prefabs/p" + std::to_string(level + 1) + ".json";
            Write("scenes/prefabs/p" + std::to_string(level) + ".json",
                  R"({"format":"tavrel-prefab/1","object":{"name":"P","children":)" +
                      (level == 24 ? std::string("[]")
                                   : R"([{"prefab":")" + next + R"("},{"prefab":")" + next + R"("}])") +
                      "}}");
        }
        Write("scenes/fan-out.json",
              R"({"format":"tavrel-scene/1","objects":[{"prefab":"prefabs/p0.json"}]})");
        Write("scenes/huge-float.json",
              R"({"format":"tavrel-scene/1","objects":[{"name":"A","transform":{"position":[1e300,0,0]}}]})");
        Write("scenes/two-mb.json",
              R"({"format":"tavrel-scene/1","objects":[]})" + std::string(2 << 20, ' '));
        ASSERT_EQ(::mkfifo((dir / "scenes" / "fifo.json").c_str(), 0600), 0);
        fs::create_directories(dir / "scenes" / "folder.json");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    static std::string At(const std::string& relative) { return (dir / relative).string(); }
    static fs::path dir;
};
fs::path HostileInput::dir;

struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

TEST_F(HostileInput, EachEndsQuicklyWithItsExitCodeAndReason) {
    const std::string sample = "scenes/sample.json";
    const std::vector<Case> cases = {
        // Files that never end, block or are not files.
        {{"run", "/dev/zero"}, 2, "/dev/zero: not a regular file (a device)"},
        {{"run", sample, "--scenario", "/dev/zero"}, 2, "/dev/zero: not a regular file (a device)"},
        {{"run", sample, "--intent-file", "/dev/zero"},
         2,
         "intent file \"/dev/zero\": not a regular file (a device)"},
        {{"run", At("scenes/fifo.json")}, 2, "scenes/fifo.json: not a regular file (a FIFO)"},
        {{"run", At("scenes/folder.json")}, 2, "scenes/folder.json: not a regular file (a directory)"},
        {{"run", sample, "--scenario", At("scenes/folder.json")}, 2, "not a regular file (a directory)"},
        {{"run", At("scenes/missing.json")},
         2,
         "scenes/missing.json: cannot read the file: No such file or directory"},
        {{"run", At("scenes/two-mb.json"), "--max-file-mb", "1"},
         2,
         "larger than the limit of 1 MB for input files"},
        // Nesting that used to overflow the stack.
        {{"run", At("scenes/deep-args.json")}, 2, "nested deeper than 256 levels"},
        {{"run", sample, "--scenario", At("deep-call.json")}, 2, "deep-call.json: /steps/0/args/0/0/0"},
        {{"run", sample, "--scenario", At("deep-equals.json")}, 2, "nested deeper than 256 levels"},
        // Too many objects, and values that do not fit.
        {{"run", At("scenes/fan-out.json"), "--max-objects", "100000"},
         2,
         "the scene has more than 100000 objects"},
        {{"run", At("scenes/huge-float.json")},
         2,
         "/objects/0/transform/position/0: 1e+300 is out of range for a float"},
        // The command line.
        {{"run"}, 2, "tavrel-vr: scene is required"},
        {{"run", sample, "--bogus"}, 2, "tavrel-vr: The following argument was not expected: --bogus"},
        {{"run", sample, "--fps"}, 2, "tavrel-vr: --fps"},
        {{"run", sample, "--fps", "0"}, 2, "--fps must be a number of frames per second above 0"},
        {{"run", sample, "--fps", "-5"}, 2, "--fps must be"},
        {{"run", sample, "--fps", "1e9"}, 2, "--fps must be"},
        {{"run", sample, "--fps", "fast"}, 2, "tavrel-vr: Could not convert: --fps = fast"},
        {{"run", sample, "--seconds", "-1"}, 2, "--seconds must be a number of seconds from 0"},
        {{"run", sample, "--seconds", "nan"}, 2, "--seconds must be"},
        {{"run", sample, "--seconds", "inf"}, 2, "--seconds must be"},
        {{"run", sample, "--max-objects", "0"}, 2, "--max-objects must be a whole number"},
        {{"run", sample, "--max-image-pixels", "0"}, 2, "--max-image-pixels must be a whole number"},
        {{"run", sample, "--max-audio-seconds", "-1"}, 2, "--max-audio-seconds must be a number"},
        {{"validate", "/dev/zero"}, 1, "/dev/zero: not a regular file (a device)"},
        // A log that cannot be written does not stop the run, and says so once.
        {{"run", "scenes/training.json", "--seconds", "0.5", "--log", "/dev/full"},
         0,
         "cannot write the log file /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& argument : c.arguments)
            shown += argument + " ";
        SCOPED_TRACE(shown);
        const Outcome outcome = RunLimited(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr(c.message));
        EXPECT_LT(outcome.seconds, 10.0);
        if (c.exitCode == 2) {
            // The reason, and for a scene the count of its errors.
            const auto lines = std::count(outcome.output.begin(), outcome.output.end(), '\n');
            EXPECT_LE(lines, 2) << outcome.output;
        }
    }
}

// What an image or a sound file declares is checked against the decode limits before it is decoded,
// so a small file cannot make the run allocate gigabytes.
TEST_F(HostileInput, ImagesAndSoundsBeyondTheDecodeLimitsAreLoadErrors) {
    Outcome outcome =
        RunLimited({"run", "scenes/showroom.json", "--seconds", "0", "--max-image-pixels", "16"});
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("is larger than --max-image-pixels allows (16): "));
    outcome = RunLimited({"run", "scenes/training.json", "--seconds", "0", "--max-audio-seconds", "0.01"});
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("longer than --max-audio-seconds allows (0.01): "));
}

// A button held for an hour logs a long line every frame. The run keeps of its log only what the
// scenario looks for, so its peak memory is that of a run held for ten seconds.
TEST_F(HostileInput, MemoryStaysFlatWhileAButtonIsHeldForAnHour) {
    const std::string line(200, 'h');
    Write("scenes/held.json", R"({ "format": "tavrel-scene/1", "objects": [
        { "name": "Logger", "components": [ { "type": "TestUI" } ] },
        { "name": "Button", "transform": { "position": [0, 1, 0] }, "components": [
            { "type": "BoxCollider", "fields": { "size": [0.1, 0.1, 0.1], "isTrigger": true } },
            { "type": "PokeButton", "fields": { "whileHeld": [
                { "target": "@Logger", "method": "PrintsStuffFromUI", "args": [")" +
                                  line + R"("] } ] } } ] },
        { "name": "Finger2", "tag": "UITouchCollider", "components": [
            { "type": "SphereCollider", "fields": { "radius": 0.008, "isTrigger": true } },
            { "type": "FingerTip" } ] } ] })");
    const auto held = [&](double seconds) {
        const std::string name = "held-" + std::to_string(static_cast<int>(seconds)) + ".json";
        Write(name, R"({ "format": "tavrel-scenario/1", "fps": 72, "steps": [
            { "at": 0.1, "poke": "@Button", "hold": )" +
                        std::to_string(seconds) + R"( },
            { "at": 1, "expect": "@Button#PokeButton", "field": "isPressed", "equals": true },
            { "at": )" + std::to_string(seconds) +
                        R"(, "expect_log": ")" + line + R"(" } ] })");
        const Outcome outcome =
            RunLimited({"run", At("scenes/held.json"), "--scenario", At(name), "--log", "/dev/null"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        return outcome.peakKilobytes;
    };
    const long shortRun = held(10);
    const long hourRun = held(3600);
    // Keeping the lines would take 259,200 of them, more than 60 MB.
    if (kPlainMemory) {
        EXPECT_LT(hourRun - shortRun, 16 * 1024)
            << shortRun << " kB for 10 s, " << hourRun << " kB for an hour";
    }
}

} // namespace
