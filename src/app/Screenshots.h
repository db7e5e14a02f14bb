#pragma once
// Screenshot steps of scenarios:
//   { "at": 3, "screenshot": "tour/tablet.png", "camera": "@Rig/Eye#Camera", "size": [1280, 720] }
// camera and size are optional (the main camera, 640 x 360). A step marked "onRequest": true
// runs only when the run was given a screenshot folder (--screenshots DIR), so tours can carry
// their pictures without every test run drawing them. Files are taken from that folder, else from
// the current directory, and may not leave it (no absolute path, no .. out of it, no symbolic link
// followed out of it or at the file itself). A step the command line made from the user's own
// --out carries kUserPathKey and goes where it says.
// In a headset run, "eye": "left" (or "right") in place of camera and size saves what was last
// submitted to that eye, at the headset's size.
#include "platform/core/Scene.h"
#include "platform/reflect/ValueType.h"
#include "platform/render/Graphics.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

inline constexpr int kDefaultShotWidth = 640;
inline constexpr int kDefaultShotHeight = 360;
inline constexpr int kMaxShotSide = 8192;
// Marks a step whose file the user typed.
inline constexpr const char* kUserPathKey = "__userPath";

// Whether `size` is [width, height] in pixels, each 1 to kMaxShotSide.
bool IsShotSize(const Json& size);

// Reports each problem of a screenshot step's own keys through `error(where, message)`.
void ValidateScreenshotStep(const Json& step,
                            const std::function<void(const std::string&, const std::string&)>& error);

// Whether the step draws in a run with (or without) a screenshot folder.
bool ScreenshotStepRuns(const Json& step, bool folderGiven);

// The picture last submitted to a headset's eye (0 left, 1 right): its size and RGB rows, top
// first. Throws std::runtime_error when there is none yet.
using EyePictureReader =
    std::function<void(int eye, int& width, int& height, std::vector<std::uint8_t>& rgb)>;

struct ScreenshotSettings {
    Graphics* graphics = nullptr;
    std::optional<std::filesystem::path> folder;
    EyePictureReader eyes; // empty: not a headset run
};

// Takes the shot; returns the file written. Throws std::runtime_error naming what went wrong.
std::filesystem::path TakeScreenshot(const Json& step, Scene& scene, Camera* camera,
                                     const ScreenshotSettings& settings);

} // namespace tavrel
