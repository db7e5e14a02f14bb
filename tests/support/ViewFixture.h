#pragma once
// The user's view, as pictures tests compare and read: a scene run with a scenario up to given
// moments, the main camera drawn at a size into PNG files (one run of tavrel-vr per scene and
// scenario, its screenshots added as steps of their own), then each picture compared with its
// committed golden, or read by OCR.
//
// A view for another scene is one row of a table (GoldenViewsTest.cpp, ReadableViewsTest.cpp):
//   { "training-step1", "scenes/training.json", "tests/scenarios/training.finish.json", 2.0 }
// `scripts/accept-goldens` writes the current pictures over the goldens after a deliberate change.
#include "app/Scenario.h"
#include "platform/assets/Texture.h"
#include "support/Shell.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tavrel::test {

struct View {
    std::string name;     // the picture's file name, without ".png"
    std::string scene;    // from the source folder
    std::string scenario; // from the source folder
    double at = 0;
    int width = 400, height = 225;
};

// Renders every view into `folder` (name.png); "" when all were written, else what went wrong.
inline std::string RenderViews(const std::vector<View>& views, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    std::map<std::pair<std::string, std::string>, std::vector<const View*>> runs;
    for (const View& view : views)
        runs[{view.scene, view.scenario}].push_back(&view);
    std::string problems;
    for (auto& [key, group] : runs) {
        std::ifstream in(fs::path(TAVREL_SOURCE_DIR) / key.second);
        nlohmann::json scenario = nlohmann::json::parse(in, nullptr, true, true);
        // The scenario's own pictures are not these views.
        auto& steps = scenario["steps"];
        steps.erase(std::remove_if(steps.begin(), steps.end(),
                                   [](const nlohmann::json& step) { return step.contains("screenshot"); }),
                    steps.end());
        double last = 0;
        for (const View* view : group) {
            scenario["steps"].push_back({{"at", view->at},
                                         {"screenshot", view->name + ".png"},
                                         {"size", {view->width, view->height}}});
            last = std::max(last, view->at);
        }
        scenario["duration"] = last + 0.01;
        const fs::path file = folder / (fs::path(key.second).stem().string() + ".views.json");
        std::ofstream(file) << scenario.dump(2);
        const ShellOutcome outcome =
            Shell((fs::path(TAVREL_BINARY_DIR) / "tavrel-vr").string() + " run " + key.first +
                  " --scenario " + file.string() + " --screenshots " + folder.string());
        for (const View* view : group)
            if (!fs::exists(folder / (view->name + ".png")))
                problems += view->name + ".png was not written:\n" + outcome.output + "\n";
    }
    return problems;
}

// How far two pictures of one view may differ: a pixel differs when one of its channels is more
// than `channel` (of 255) apart, and the pictures match while at most `share` of pixels differ.
struct Tolerance {
    int channel = 40;
    double share = 0.002;
};

struct Comparison {
    bool sameSize = false;
    double differing = 0; // share of pixels
};

inline Comparison ComparePictures(const Texture& actual, const Texture& golden, int channel,
                                  std::vector<std::uint8_t>* diff = nullptr) {
    Comparison result;
    result.sameSize = actual.width == golden.width && actual.height == golden.height;
    if (!result.sameSize) return result;
    std::size_t differing = 0;
    const std::size_t pixels =
        static_cast<std::size_t>(actual.width) * static_cast<std::size_t>(actual.height);
    if (diff) diff->assign(pixels * 4, 0);
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(actual.pixels[i * 4 + c]) - int(golden.pixels[i * 4 + c])));
        const bool differs = worst > channel;
        differing += differs ? 1 : 0;
        if (diff) {
            // The golden dimmed, the differing pixels red.
            for (int c = 0; c < 3; ++c)
                (*diff)[i * 4 + c] = static_cast<std::uint8_t>(golden.pixels[i * 4 + c] / 3);
            if (differs) (*diff)[i * 4 + 0] = 255;
            (*diff)[i * 4 + 3] = 255;
        }
    }
    result.differing = static_cast<double>(differing) / static_cast<double>(pixels);
    return result;
}

// Text found in a picture by tesseract, with case and runs of white space folded; `languages` as
// tesseract's -l takes them ("eng", "ces+eng"). Empty when tesseract could not run.
inline std::string Fold(const std::string& text) {
    std::string folded;
    for (unsigned char c : text) {
        if (std::isspace(c)) {
            if (!folded.empty() && folded.back() != ' ') folded += ' ';
        } else {
            folded += static_cast<char>(std::tolower(c));
        }
    }
    return folded;
}

} // namespace tavrel::test
