/*
 * Checks screenshot steps and carries them out, writing a PNG either from a scene camera or from
 * the last picture of a headset's eye. ValidateScreenshotStep judges a step by its JSON alone, and
 * TakeScreenshot later relies on the types and ranges established there. The file name is tested
 * again just before use, this time against the real folders, because links cannot be seen in the
 * text of a path. What goes wrong while drawing or writing leaves as an exception carrying a
 * message.
 */
#include "app/Screenshots.h"

#include "platform/render/PngFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tavrel {

namespace fs = std::filesystem;

namespace {
bool EndsWithPng(const std::string& file) {
    // The subtraction below is unsigned: for a name shorter than four characters it would wrap to
    // a huge offset and make substr throw.
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    // Any case passes, so "a.PNG" is accepted. The unsigned char parameter matters because
    // std::tolower is undefined for the negative values a plain char can hold.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// Why a file named by a scenario may not be written, or "": a scenario is data someone else may
// have written, so it names a picture inside the screenshot folder (or the working directory),
// never a place outside it.
std::string EscapesFolder(const fs::path& file) {
    if (file.is_absolute()) return "an absolute path leaves the screenshot folder";
    // Normalising folds the inner steps, so in a relative path only leading .. parts remain:
    // "a/../b.png" becomes "b.png" and passes, "a/../../b.png" becomes "../b.png" and is refused.
    const fs::path normal = file.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return "a path with .. that leaves the screenshot folder";
    return {};
}

// Compares whole path components, so /shots2 is not within /shots although the text begins alike,
// and a folder is within itself. Both paths must already be resolved, since links and .. get no
// treatment here.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin();
    for (auto i = inner.begin(); o != outer.end(); ++i, ++o)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// Where a scenario's screenshot goes: under `base`, through no link that leads out of it, and
// never through a link at the file itself (that would overwrite the link's target).
fs::path ConfinedTarget(const fs::path& relative, const fs::path& base) {
    if (std::string reason = EscapesFolder(relative); !reason.empty())
        throw std::runtime_error("screenshot \"" + relative.string() + "\" refused: " + reason);
    const fs::path file = base.empty() ? relative : base / relative;
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    const fs::path here = fs::current_path(error);
    const fs::path realBase = fs::weakly_canonical(base.empty() ? here : base, error);
    const fs::path realParent =
        fs::weakly_canonical(file.has_parent_path() ? file.parent_path() : realBase, error);
    if (error || !IsWithin(realParent, realBase))
        throw std::runtime_error("screenshot \"" + relative.string() +
                                 "\" refused: its folder leads out of " + base.string() +
                                 " through a symbolic link");
    // symlink_status looks at the link itself, where status would follow it. A file that does not
    // exist yet is no link and passes.
    if (fs::is_symlink(fs::symlink_status(file, error)))
        throw std::runtime_error("screenshot \"" + relative.string() +
                                 "\" refused: it is a symbolic link, which is not followed");
    return file;
}
} // namespace

bool IsShotSize(const Json& size) {
    const auto side = [](const Json& value) {
        // Only JSON integers count, so 640.0 is refused. The range is tested as long long, before
        // TakeScreenshot reads the sides as int, so 4294967297 cannot wrap to 1 and pass.
        return value.is_number_integer() && value.get<long long>() >= 1 &&
               value.get<long long>() <= kMaxShotSide;
    };
    return size.is_array() && size.size() == 2 && side(size[0]) && side(size[1]);
}

// Groups of keys are checked independently, so one call can report several problems. The step must
// hold "screenshot", which is read without a contains test.
void ValidateScreenshotStep(const Json& step,
                            const std::function<void(const std::string&, const std::string&)>& error) {
    const Json& file = step["screenshot"];
    if (!file.is_string() || !EndsWithPng(file.get<std::string>()))
        error("/screenshot", "expected the name of a .png file");
    else if (std::string reason = EscapesFolder(file.get<std::string>()); !reason.empty())
        error("/screenshot", "expected a file inside the screenshot folder: " + reason);
    if (step.contains("camera") &&
        (!step["camera"].is_string() || step["camera"].get<std::string>().rfind('@', 0) != 0))
        error("/camera", "expected a reference \"@Path#Camera\"");
    if (step.contains("size") && !IsShotSize(step["size"]))
        error("/size", "expected [width, height] in pixels, each 1 to " + std::to_string(kMaxShotSide));
    if (step.contains("eye")) {
        const Json& eye = step["eye"];
        if (!eye.is_string() || (eye.get<std::string>() != "left" && eye.get<std::string>() != "right"))
            error("/eye", "expected \"left\" or \"right\"");
        for (const char* key : {"camera", "size"})
            if (step.contains(key))
                error(std::string("/") + key, "an eye's picture is its own view at the headset's size");
    }
    // A wrong type has to be caught here: ScreenshotStepRuns reads the key with value(), which
    // throws when what is stored does not convert to bool.
    if (step.contains("onRequest") && !step["onRequest"].is_boolean())
        error("/onRequest", "expected true or false");
}

bool ScreenshotStepRuns(const Json& step, bool folderGiven) {
    return folderGiven || !step.value("onRequest", false);
}

fs::path TakeScreenshot(const Json& step, Scene& scene, Camera* camera, const ScreenshotSettings& settings) {
    fs::path file = step["screenshot"].get<std::string>();
    if (step.value(kUserPathKey, false)) {
        // Typed by the user on the command line: theirs to put anywhere.
        if (file.has_parent_path()) {
            std::error_code ignored;
            fs::create_directories(file.parent_path(), ignored);
        }
    } else {
        file = ConfinedTarget(file, settings.folder ? *settings.folder : fs::path());
    }
    std::string error;
    // Handled before the checks for graphics and camera, because an eye's picture needs neither.
    if (step.contains("eye")) {
        if (!settings.eyes) throw std::runtime_error("an eye's picture needs a headset run (--xr)");
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        // Validation admits just "left" and "right", so whatever is not left is eye 1. The reader
        // hands back size and pixels through its reference parameters.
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
