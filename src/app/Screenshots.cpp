#include "app/Screenshots.h"

#include "platform/render/PngFile.h"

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

void ValidateScreenshotStep(const Json& step,
                            const std::function<void(const std::string&, const std::string&)>& error) {
    const Json& file = step["screenshot"];
    if (!file.is_string() || !EndsWithPng(file.get<std::string>()))
        error("/screenshot", "expected the name of a .png file");
    if (step.contains("camera") &&
        (!step["camera"].is_string() || step["camera"].get<std::string>().rfind('@', 0) != 0))
        error("/camera", "expected a reference \"@Path#Camera\"");
    if (step.contains("size")) {
        const Json& size = step["size"];
        const auto side = [](const Json& value) {
            return value.is_number_integer() && value.get<long long>() >= 1 &&
                   value.get<long long>() <= kMaxShotSide;
        };
        if (!size.is_array() || size.size() != 2 || !side(size[0]) || !side(size[1]))
            error("/size", "expected [width, height] in pixels, each 1 to " + std::to_string(kMaxShotSide));
    }
    if (step.contains("eye")) {
        const Json& eye = step["eye"];
        if (!eye.is_string() || (eye.get<std::string>() != "left" && eye.get<std::string>() != "right"))
            error("/eye", "expected \"left\" or \"right\"");
        for (const char* key : {"camera", "size"})
            if (step.contains(key))
                error(std::string("/") + key, "an eye's picture is its own view at the headset's size");
    }
    if (step.contains("onRequest") && !step["onRequest"].is_boolean())
        error("/onRequest", "expected true or false");
}

bool ScreenshotStepRuns(const Json& step, bool folderGiven) {
    return folderGiven || !step.value("onRequest", false);
}

fs::path TakeScreenshot(const Json& step, Scene& scene, Camera* camera, const ScreenshotSettings& settings) {
    fs::path file = step["screenshot"].get<std::string>();
    if (file.is_relative() && settings.folder) file = *settings.folder / file;
    if (file.has_parent_path()) {
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
    }
    std::string error;
    if (step.contains("eye")) {
        if (!settings.eyes) throw std::runtime_error("an eye's picture needs a headset run (--xr)");
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        settings.eyes(step["eye"].get<std::string>() == "left" ? 0 : 1, width, height, rgb);
        if (!WritePng(file, width, height, rgb, error)) throw std::runtime_error(error);
        return file;
    }
    if (!settings.graphics) throw std::runtime_error("this run has no drawing context");
    if (!camera) throw std::runtime_error("the scene has no camera to take a screenshot with");
    int width = kDefaultShotWidth, height = kDefaultShotHeight;
    if (step.contains("size")) {
        width = step["size"][0].get<int>();
        height = step["size"][1].get<int>();
    }
    if (!settings.graphics->Screenshot(scene, *camera, width, height, file, error))
        throw std::runtime_error(error);
    return file;
}

} // namespace tavrel
