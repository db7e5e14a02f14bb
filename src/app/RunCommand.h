#pragma once
// `tavrel-vr run` and `tavrel-vr shot`: one command in stages. Prepare (the log, the launch
// configuration, graphics, the first scene, the runtime), then run free or run a scenario.
//
// A new run option is a field of RunOptions, its flag in main.cpp (in RunArguments when `run` and
// `shot` both take it, else beside the other `run` flags) and its use in the stage of
// RunCommand.cpp it belongs to. A stage that refuses prints why and returns false; the run exits 2.
#include "platform/scene/SceneLoader.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {

struct RunOptions {
    std::filesystem::path scene;
    std::optional<std::filesystem::path> scenario;
    std::optional<double> fps;
    std::optional<double> seconds;
    std::filesystem::path assetsDir;
    std::optional<std::string> intentJson;
    std::optional<std::filesystem::path> intentFile;
    std::optional<std::filesystem::path> logFile;
    bool realtime = false;
    // Show the main camera in a window of this size, paced to the wall clock.
    bool window = false;
    int windowWidth = 1280, windowHeight = 720;
    // In a headset through OpenXR: the runtime's frames pace the run and its tracking drives the rig.
    bool xr = false;
    // Writes the session as a scenario that replays it (the window's rig input, keys, focus).
    std::optional<std::filesystem::path> record;
    // Folder for screenshot steps; steps marked onRequest run only with it.
    std::optional<std::filesystem::path> screenshotsDir;
    // One picture of the main camera at a time, then the run ends (`tavrel-vr shot`).
    struct Shot {
        double at = 0;
        int width = 1280, height = 720;
        std::filesystem::path out;
    };
    std::optional<Shot> shot;
    // Moments at which the labels in the main camera's view are checked (`tavrel-vr lint-ui`); the
    // run then prints only what it found, one line `T s: /Path/To/Label: problem` each, and ends
    // at the last moment.
    std::vector<double> lintAt;
    int lintWidth = 2560, lintHeight = 1440;
    // After the last frame, how long requests still in flight may take before they are abandoned
    // (each still logs its outcome). The frame loop has ended by then, so nothing waits on it.
    std::chrono::milliseconds exitGrace{10'000};
    // The application's data folder (the report outbox lives there); empty: the default.
    std::filesystem::path dataFolder;
    // Limits on what is read: the largest scene, prefab, scenario or intent file, and the objects of
    // one scene.
    std::uint64_t maxFileBytes = kDefaultMaxInputBytes;
    std::size_t maxObjects = SceneLoadOptions{}.maxObjects;
};

// "1280x720" into width and height (each 1 to 8192); false when it is not that.
bool ParseImageSize(const std::string& text, int& width, int& height);

// The problem with the numbers of `options` in one line, or "" when they are usable.
std::string CheckRunNumbers(const RunOptions& options);

// 0: ran (and every expectation held), 1: an expectation failed, 2: scene, scenario or options unusable.
// Makes the launch configuration the command line's text or file (none when neither); throws
// std::runtime_error naming a file that cannot be read.
void UseLaunchIntent(const std::optional<std::string>& json, const std::optional<std::filesystem::path>& file,
                     std::uint64_t maxFileBytes);

int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);
// Prints each error on a line of its own.
void PrintLoadErrors(const std::vector<LoadError>& errors, std::ostream& err);

} // namespace tavrel
