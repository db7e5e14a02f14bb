// tavrel-vr: runs and validates scenes headless, lists the registered components and prints the
// scene-file schema.
#include "app/Commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace {

// Sizes given in whole megabytes and counts of objects, both optional.
struct LimitArguments {
    long long maxFileMb = 0;
    long long maxObjects = 0;

    void AddTo(CLI::App& command) {
        command.add_option("--max-file-mb", maxFileMb,
                           "Largest scene, prefab, scenario or intent file read, in MB (default: 64)");
        command.add_option("--max-objects", maxObjects, "Most objects one scene may have (default: 1000000)");
    }
    // "" when usable; the limits go into `options`.
    std::string Apply(const CLI::App& command, tavrel::SceneLoadOptions& options) const {
        constexpr long long kLargestMb = 1 << 20;
        if (command.count("--max-file-mb")) {
            if (maxFileMb < 1 || maxFileMb > kLargestMb)
                return "--max-file-mb must be a whole number of megabytes from 1 to " +
                       std::to_string(kLargestMb);
            options.maxFileBytes = static_cast<std::uint64_t>(maxFileMb) << 20;
        }
        if (command.count("--max-objects")) {
            if (maxObjects < 1) return "--max-objects must be a whole number, 1 or more";
            options.maxObjects = static_cast<std::size_t>(maxObjects);
        }
        return {};
    }
};

int UsageError(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "tavrel-vr: " << reason << " (see tavrel-vr --help)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tavrel VR runtime: run, validate and describe scenes"};
    app.require_subcommand(1);

    tavrel::RunOptions run;
    std::string scene, scenario, intentFile, logFile;
    double fps = 0, seconds = 0;
    std::string intentJson;
    std::string assets;
    LimitArguments runLimits;
    // Files are checked when they are read, so a missing, unreadable or special file is a load error
    // with its reason.
    auto* runCommand =
        app.add_subcommand("run", "Run a scene headless, optionally driven and checked by a scenario");
    runCommand->add_option("scene", scene, "Scene file")->required();
    runCommand->add_option("--scenario", scenario, "Scenario file");
    runCommand->add_option("--fps", fps,
                           "Frames per second of the simulated clock (default: the scenario's, else 72)");
    runCommand->add_option("--seconds", seconds, "Seconds to run (default: the scenario's end, else 10)");
    runCommand->add_option("--assets", assets, "Assets folder (default: assets/ beside the scene's folder)");
    runCommand->add_option("--intent-json", intentJson,
                           "Launch configuration text (the vr-medical-data extra)");
    runCommand->add_option("--intent-file", intentFile, "File holding the launch configuration");
    runCommand->add_option("--log", logFile, "Append the debug log to this file instead of stderr");
    runCommand->add_flag("--realtime", run.realtime, "Pace the whole run to the wall clock");
    runCommand->add_option("--data", run.dataFolder,
                           "Data folder of the application (the report outbox); default "
                           "$XDG_DATA_HOME/tavrel-vr or ~/.local/share/tavrel-vr");
    runLimits.AddTo(*runCommand);
    std::string windowSize, screenshots;
    runCommand->add_flag("--window", run.window, "Show the main camera in a window, paced to the wall clock");
    runCommand->add_option("--size", windowSize, "Window size WxH (default 1280x720)");
    std::string record;
    runCommand->add_option("--record", record,
                           "Write the session as a scenario file that replays it headless");
    runCommand->add_option("--screenshots", screenshots,
                           "Folder for the scenario's screenshots; also takes the ones marked onRequest");

    tavrel::RunOptions shot;
    std::string shotScene, shotScenario, shotSize = "1280x720", shotAssets;
    tavrel::RunOptions::Shot picture;
    LimitArguments shotLimits;
    auto* shotCommand =
        app.add_subcommand("shot", "Run a scene headless to a moment and save the main camera's view");
    shotCommand->add_option("scene", shotScene, "Scene file")->required();
    shotCommand->add_option("--scenario", shotScenario, "Scenario file played up to that moment");
    shotCommand->add_option("--at", picture.at, "Seconds of simulated time")
        ->required()
        ->check(CLI::NonNegativeNumber);
    shotCommand->add_option("--size", shotSize, "Picture size WxH (default 1280x720)");
    shotCommand->add_option("--out", picture.out, "PNG file to write")->required();
    shotCommand->add_option("--assets", shotAssets,
                            "Assets folder (default: assets/ beside the scene's folder)");
    shotLimits.AddTo(*shotCommand);

    tavrel::RunOptions lint;
    std::string lintScene, lintScenario, lintSize = "2560x1440", lintAssets;
    LimitArguments lintLimits;
    auto* lintCommand = app.add_subcommand(
        "lint-ui",
        "Run a scene headless and report, at each moment, the labels in view a user could not read");
    lintCommand->add_option("scene", lintScene, "Scene file")->required();
    lintCommand->add_option("--scenario", lintScenario, "Scenario file played along");
    lintCommand->add_option("--at", lint.lintAt, "Seconds of simulated time (repeatable)")
        ->required()
        ->check(CLI::NonNegativeNumber);
    lintCommand->add_option("--size", lintSize, "Picture the view is judged in, WxH (default 2560x1440)");
    lintCommand->add_option("--assets", lintAssets,
                            "Assets folder (default: assets/ beside the scene's folder)");
    lintLimits.AddTo(*lintCommand);

    std::vector<std::filesystem::path> files;
    std::string validateAssets;
    LimitArguments validateLimits;
    auto* validateCommand =
        app.add_subcommand("validate", "Check scene and scenario files and report every error");
    validateCommand->add_option("files", files, "Scene or scenario files")->required();
    validateCommand->add_option("--assets", validateAssets, "Assets folder");
    validateLimits.AddTo(*validateCommand);

    auto* componentsCommand =
        app.add_subcommand("components", "List the registered components, fields and operations");
    auto* schemaCommand = app.add_subcommand("schema", "Print the JSON Schema of scene files");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end well; every other problem with the command line is a usage error.
        if (error.get_exit_code() == 0) return app.exit(error);
        return UsageError(error.what());
    }

    if (runCommand->parsed()) {
        tavrel::SceneLoadOptions limits;
        if (std::string problem = runLimits.Apply(*runCommand, limits); !problem.empty())
            return UsageError(problem);
        run.maxFileBytes = limits.maxFileBytes;
        run.maxObjects = limits.maxObjects;
        run.scene = scene;
        if (runCommand->count("--scenario")) run.scenario = scenario;
        if (runCommand->count("--fps")) run.fps = fps;
        if (runCommand->count("--seconds")) run.seconds = seconds;
        if (!assets.empty()) run.assetsDir = assets;
        if (runCommand->count("--intent-json")) run.intentJson = intentJson;
        if (runCommand->count("--intent-file")) run.intentFile = intentFile;
        if (runCommand->count("--log")) run.logFile = logFile;
        if (runCommand->count("--record")) run.record = record;
        if (!windowSize.empty() && !tavrel::ParseImageSize(windowSize, run.windowWidth, run.windowHeight))
            return UsageError("--size takes WxH, such as 1280x720");
        if (!screenshots.empty()) run.screenshotsDir = screenshots;
        return tavrel::RunCommand(run, std::cout, std::cerr);
    }
    if (shotCommand->parsed()) {
        tavrel::SceneLoadOptions limits;
        if (std::string problem = shotLimits.Apply(*shotCommand, limits); !problem.empty())
            return UsageError(problem);
        if (!tavrel::ParseImageSize(shotSize, picture.width, picture.height))
            return UsageError("--size takes WxH, such as 1280x720");
        shot.maxFileBytes = limits.maxFileBytes;
        shot.maxObjects = limits.maxObjects;
        shot.scene = shotScene;
        if (shotCommand->count("--scenario")) shot.scenario = shotScenario;
        if (!shotAssets.empty()) shot.assetsDir = shotAssets;
        shot.shot = picture;
        return tavrel::RunCommand(shot, std::cout, std::cerr);
    }
    if (lintCommand->parsed()) {
        tavrel::SceneLoadOptions limits;
        if (std::string problem = lintLimits.Apply(*lintCommand, limits); !problem.empty())
            return UsageError(problem);
        if (!tavrel::ParseImageSize(lintSize, lint.lintWidth, lint.lintHeight))
            return UsageError("--size takes WxH, such as 2560x1440");
        lint.maxFileBytes = limits.maxFileBytes;
        lint.maxObjects = limits.maxObjects;
        lint.scene = lintScene;
        if (lintCommand->count("--scenario")) lint.scenario = lintScenario;
        if (!lintAssets.empty()) lint.assetsDir = lintAssets;
        return tavrel::RunCommand(lint, std::cout, std::cerr);
    }
    if (validateCommand->parsed()) {
        tavrel::SceneLoadOptions options{validateAssets};
        if (std::string problem = validateLimits.Apply(*validateCommand, options); !problem.empty())
            return UsageError(problem);
        return tavrel::ValidateCommand(files, options, std::cout, std::cerr);
    }
    if (componentsCommand->parsed()) return tavrel::ComponentsCommand(std::cout);
    if (schemaCommand->parsed()) return tavrel::SchemaCommand(std::cout);
    return 2;
}
