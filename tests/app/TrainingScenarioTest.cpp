// Runs every training scenario (tests/scenarios/training.*.json, positioning.*.json) against its
// scene through the same command as `tavrel-vr run`; each must hold all its expectations. A
// scenario named *.en.json runs an English session (launch configuration "lang": "en-US"), and each
// session's *.finish.json plays in both languages. The
// pictures a scenario takes at full cover must be black: a cover that is not drawn from inside, or
// that stays behind when the trainee stands off the tracking centre, leaves the room in view.
#include "app/Commands.h"
#include "platform/assets/Texture.h"
#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TAVREL_SOURCE_DIR;

struct TrainingRun {
    std::string scenario;
    std::string scene;
    bool english = false;
};

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The scenario's name says its scene: positioning.* plays positioning.json, training.* training.json.
std::vector<TrainingRun> TrainingScenarios() {
    std::vector<TrainingRun> runs;
    for (auto& entry : fs::directory_iterator(kSource / "tests" / "scenarios")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        std::string scene;
        if (name.rfind("positioning.", 0) == 0)
            scene = "positioning.json";
        else if (name == "training.structures.json")
            scene = "Structure_01.json"; // the structure scenes' own scenario starts there
        else if (name.rfind("training.", 0) == 0)
            scene = "training.json";
        else
            continue;
        runs.push_back({name, scene, Contains(name, ".en.")});
        if (Contains(name, ".finish.")) runs.push_back({name, scene, true});
    }
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) {
        return std::tie(a.scenario, a.english) < std::tie(b.scenario, b.english);
    });
    return runs;
}

class TrainingScenario : public ::testing::TestWithParam<TrainingRun> {
protected:
    void SetUp() override {
        setenv("TAVREL_AUDIO", "off", 1);
        pictures = fs::temp_directory_path() / ("tavrel-training-" + std::to_string(::getpid()) + "-" +
                                                GetParam().scenario + (GetParam().english ? "-en" : ""));
        fs::create_directories(pictures);
    }
    void TearDown() override { fs::remove_all(pictures); }
    fs::path pictures;
};

// The brightest channel value in a picture, 0 to 255.
int Brightest(const Texture& picture) {
    int brightest = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
        brightest = std::max(
            {brightest, int(picture.pixels[i]), int(picture.pixels[i + 1]), int(picture.pixels[i + 2])});
    return brightest;
}

TEST_P(TrainingScenario, Passes) {
    std::string why;
    const bool drawing = Graphics::CreateHeadless(why) != nullptr;
    RunOptions options;
    options.scene = kSource / "scenes" / GetParam().scene;
    options.scenario = kSource / "tests" / "scenarios" / GetParam().scenario;
    if (GetParam().english) options.intentJson = R"({"lang":"en-US"})";
    if (drawing) options.screenshotsDir = pictures;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(options, out, err), 0) << out.str() << err.str();
    if (!drawing) return;
    for (auto& entry : fs::directory_iterator(pictures)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-cut") == std::string::npos && name.find("-teleport") == std::string::npos) continue;
        const auto picture = Texture::FromFile(entry.path().string());
        ASSERT_TRUE(picture) << name;
        // At full cover the fade stops within one frame's step of opaque: a faint trace at most.
        EXPECT_LE(Brightest(*picture), 12) << name << " should be black at full cover";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TrainingScenario, ::testing::ValuesIn(TrainingScenarios()),
                         [](const ::testing::TestParamInfo<TrainingRun>& info) {
                             std::string name = info.param.scenario.substr(0, info.param.scenario.size() - 5);
                             if (info.param.english && !Contains(name, ".en")) name += "_en";
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
} // namespace tavrel::test
