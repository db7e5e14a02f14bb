// Runs every showroom scenario (tests/scenarios/showroom.*.json) against the showroom scene through
// the same command as `tavrel-vr run`; each must hold all its expectations.
#include "app/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

TEST_P(ShowroomScenario, Passes) {
    setenv("TAVREL_AUDIO", "off", 1);
    RunOptions options;
    options.scene = fs::path(TAVREL_SOURCE_DIR) / "scenes" / "showroom.json";
    options.scenario = fs::path(TAVREL_SOURCE_DIR) / "tests" / "scenarios" / GetParam();
    std::ostringstream out, err;
    const int code = RunCommand(options, out, err);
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
