// A headless run outpaces the wall clock, but an answer from a server arrives in wall-clock time:
// the run must not leave it behind while a request is in flight.
#include "app/Commands.h"
#include "session/ReportServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tavrel {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("tavrel-clock-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }

private:
    fs::path path_;
};

TEST(OutsideWorkClock, LoopbackAnswerLandsWithinASimulatedSecondOfThePut) {
    setenv("TAVREL_AUDIO", "off", 1);
    test::ReportServer server;
    TempDir dir;
    RunOptions options;
    options.scene = dir.Write("net.json", R"({ "format": "tavrel-scene/1", "name": "Net", "objects": [
        { "name": "Net", "components": [ { "type": "RestCommunication" } ] } ] })");
    options.scenario = dir.Write("put.json", R"({ "format": "tavrel-scenario/1", "fps": 72, "duration": 1.2,
        "steps": [
          { "at": 0.1, "call": "@Net#RestCommunication", "method": "PostJsonRequestNotAsync",
            "args": [")" + server.Url("/ok") + R"(", "{\"completed\":true}"] },
          { "at": 1.1, "expect_log": "Received: received" } ] })");
    options.assetsDir = fs::path(TAVREL_SOURCE_DIR) / "assets";
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(options, out, err), 0) << out.str() << err.str();
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "PUT");
}

} // namespace
} // namespace tavrel
