// Runs every showroom scenario (tests/scenarios/showroom.*.json) against the showroom scene through
// the same command as `tavrel-vr run`; each must hold all its expectations.
#include "app/Commands.h"
#include "platform/net/UdpSocket.h"
#include "platform/reflect/ValueType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShowroomScenarios() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(TAVREL_SOURCE_DIR) / "tests" / "scenarios")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("showroom.", 0) == 0 && entry.path().extension() == ".json") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ShowroomScenario : public ::testing::TestWithParam<std::string> {};

// A free loopback UDP port, from the system.
int FreeUdpPort() {
    UdpSocket probe;
    probe.Bind(UdpEndpoint::Loopback(0));
    return probe.LocalPort();
}

// The scenario as written, but with the scene's frame streamer on ports of its own: the default
// ones (4301, 4302) may be taken by a receiver or another run on the machine.
fs::path OnFreePorts(const fs::path& scenario) {
    std::ifstream in(scenario);
    Json json = Json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    Json ports = Json::array();
    for (const char* field : {"ReceiverPort", "SenderPort"})
        ports.push_back({{"at", 0},
                         {"set", "@FrameStreamer#StreamingSendTest"},
                         {"field", field},
                         {"value", FreeUdpPort()}});
    json["steps"].insert(json["steps"].begin(), ports.begin(), ports.end());
    const fs::path copy = fs::temp_directory_path() /
                          ("tavrel-" + std::to_string(::getpid()) + "-" + scenario.filename().string());
    std::ofstream(copy) << json.dump();
    return copy;
}

TEST_P(ShowroomScenario, Passes) {
    setenv("TAVREL_AUDIO", "off", 1);
    RunOptions options;
    options.scene = fs::path(TAVREL_SOURCE_DIR) / "scenes" / "showroom.json";
    options.scenario = OnFreePorts(fs::path(TAVREL_SOURCE_DIR) / "tests" / "scenarios" / GetParam());
    std::ostringstream out, err;
    const int code = RunCommand(options, out, err);
    fs::remove(*options.scenario);
    EXPECT_EQ(code, 0) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShowroomScenario, ::testing::ValuesIn(ShowroomScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(9, info.param.size() - 9 - 5);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
} // namespace tavrel::test
