#include "app/Screenshots.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tavrel {

namespace fs = std::filesystem;

namespace {
bool EndsWithPng(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}
} // namespace

bool IsShotSize(const Json& size) {
    const auto side = [](const Json& value) {
        return value.is_number_integer() && value.get<long long>() >= 1 &&
               value.get<long long>() <= kMaxShotSide;
    };
    return size.is_array() && size.size() == 2 && side(size[0]) && side(size[1]);
}

void ValidateScreenshotStep(const Json& step,
                            const std::function<void(const std::string&, const std::string&)>& error) {
    const Json& file = step["screenshot"];
    if (!file.is_string() || !EndsWithPng(file.get<std::string>()))
        error("/screenshot", "expected the name of a .png file");
    if (step.contains("camera") &&
        (!step["camera"].is_string() || step["camera"].get<std::string>().rfind('@', 0) != 0))
        error("/camera", "expected a reference \"@Path#Camera\"");
    if (step.contains("size") && !IsShotSize(step["size"]))
        error("/size", "expected [width, height] in pixels, each 1 to " + std::to_string(kMaxShotSide));
    if (step.contains("onRequest") && !step["onRequest"].is_boolean())
        error("/onRequest", "expected true or false");
}

bool ScreenshotStepRuns(const Json& step, bool folderGiven) {
    return folderGiven || !step.value("onRequest", false);
}

fs::path TakeScreenshot(const Json& step, Scene& scene, Camera* camera, const ScreenshotSettings& settings) {
    if (!settings.graphics) throw std::runtime_error("this run has no drawing context");
    if (!camera) throw std::runtime_error("the scene has no camera to take a screenshot with");
    fs::path file = step["screenshot"].get<std::string>();
    if (file.is_relative() && settings.folder) file = *settings.folder / file;
    if (file.has_parent_path()) {
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
    }
    int width = kDefaultShotWidth, height = kDefaultShotHeight;
    if (step.contains("size")) {
        width = step["size"][0].get<int>();
        height = step["size"][1].get<int>();
    }
    std::string error;
    if (!settings.graphics->Screenshot(scene, *camera, width, height, file, error))
        throw std::runtime_error(error);
    return file;
}

} // namespace tavrel
