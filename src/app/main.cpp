// tavrel-vr: runs a scene (headless, in a window, or to one picture), validates scene and scenario
// files, lists the registered components and prints the scene-file schema.
#include "app/Commands.h"
#include "app/Doctor.h"
#include "app/Module.h"
#include "app/Refs.h"
#include "platform/assets/DecodeLimits.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace {

// Sizes given in whole megabytes and counts of objects, both optional.
struct LimitArguments {
    // Signed, so a negative number reaches the range checks in Apply as typed. The zeros are not a
    // marker for "not given": Apply asks the command whether the option was present, so an
    // explicit 0 is refused.
    long long maxFileMb = 0;
    long long maxObjects = 0;
    long long maxImagePixels = 0;
    double maxAudioSeconds = 0;

    // The options write into these members during parsing, so this object must stay in place until
    // the command line has been parsed.
    void AddTo(CLI::App& command) {
        command.add_option("--max-file-mb", maxFileMb,
                           "Largest scene, prefab, scenario or intent file read, in MB (default: 64)");
        command.add_option("--max-objects", maxObjects, "Most objects one scene may have (default: 1000000)");
        command.add_option("--max-image-pixels", maxImagePixels,
                           "Most pixels an image may decode to (default: 67108864, 8192x8192)");
        command.add_option("--max-audio-seconds", maxAudioSeconds,
                           "Longest sound a clip may decode to, in seconds (default: 3600)");
    }
    // "" when usable; the limits go into `options`.
    std::string Apply(const CLI::App& command, tavrel::SceneLoadOptions& options) const {
        // Counted in megabytes: 2^20 of them shifted left by 20 bits is 2^40 bytes, well within 64
        // bits.
        constexpr long long kLargestMb = 1 << 20;
        // Needs AddTo to have been called on the same command, since CLI11 throws when asked to
        // count an option it does not know. An option left out keeps the value already in
        // `options`.
        if (command.count("--max-file-mb")) {
            if (maxFileMb < 1 || maxFileMb > kLargestMb)
                return "--max-file-mb must be a whole number of megabytes from 1 to " +
                       std::to_string(kLargestMb);
            // Megabytes here are binary: 64 becomes 67108864 bytes.
            options.maxFileBytes = static_cast<std::uint64_t>(maxFileMb) << 20;
        }
        if (command.count("--max-objects")) {
            if (maxObjects < 1) return "--max-objects must be a whole number, 1 or more";
            options.maxObjects = static_cast<std::size_t>(maxObjects);
        }
        // Decoding is process-wide, as the asset cache is: the limits apply to whatever this command loads.
        tavrel::DecodeLimits decode = tavrel::DecodeLimits::Current();
        if (command.count("--max-image-pixels")) {
            if (maxImagePixels < 1) return "--max-image-pixels must be a whole number of pixels, 1 or more";
            decode.maxImagePixels = static_cast<std::uint64_t>(maxImagePixels);
        }
        if (command.count("--max-audio-seconds")) {
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused as well.
            if (!(maxAudioSeconds > 0 && maxAudioSeconds <= 1e6))
                return "--max-audio-seconds must be a number of seconds above 0 and at most 1000000";
            decode.maxAudioSeconds = maxAudioSeconds;
        }
        // Reached only when every value was accepted, so a refused option leaves the process-wide
        // limits as they were.
        tavrel::DecodeLimits::Set(decode);
        return {};
    }
};

// Line breaks become spaces so that the reason, including one from the parser, stays on a single
// line of stderr. The result, 2, is the exit code main returns for a bad command line.
int UsageError(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "tavrel-vr: " << reason << " (see tavrel-vr --help)\n";
    return 2;
}

// The options `run`, `shot` and `lint-ui` share, bound to one RunOptions and added in the order the help
// lists them. A new option of both goes here; one of `run` alone is added in main beside the others.
class RunArguments {
public:
    // The command's options are bound to these fields by address, so this object must not be
    // copied or moved between adding the options and parsing.
    tavrel::RunOptions options;

    explicit RunArguments(CLI::App& command) : command_(command) {
        command.add_option("scene", options.scene, "Scene file")->required();
    }
    // The Add methods are separate so that main can put a command's own options between them, as
    // `run` does with --fps and --seconds, and still control the order in the help.
    void AddScenario(const std::string& help) { command_.add_option("--scenario", options.scenario, help); }
    void AddAssets() {
        command_.add_option("--assets", options.assetsDir,
                            "Assets folder (default: assets/ beside the scene's folder)");
    }
    // Required before Apply, which looks up the limit options on the command.
    void AddLimits() { limits_.AddTo(command_); }
    // After parsing: "" when usable.
    std::string Apply() {
        // Starts from the defaults of SceneLoadOptions, so both limits in `options` are
        // overwritten even when no limit option was given.
        tavrel::SceneLoadOptions limits;
        if (std::string problem = limits_.Apply(command_, limits); !problem.empty()) return problem;
        options.maxFileBytes = limits.maxFileBytes;
        options.maxObjects = limits.maxObjects;
        // An empty folder is no folder: onRequest shots stay off.
        if (options.screenshotsDir && options.screenshotsDir->empty()) options.screenshotsDir.reset();
        return {};
    }

private:
    // Refers to a subcommand owned by the CLI::App in main, which has to outlive this object.
    CLI::App& command_;
    LimitArguments limits_;
};

} // namespace

int main(int argc, char** argv) {
    // Registration comes before any command runs, so loading, listing components and printing the
    // schema all start from a filled registry.
    tavrel::RegisterAppModule(tavrel::Registry::Instance());
    CLI::App app{"Tavrel VR runtime: run, validate and describe scenes"};
    // Exactly one subcommand must be given. None at all is a parse error and ends as a usage error
    // below.
    app.require_subcommand(1);

    // Files are checked when they are read, so a missing, unreadable or special file is a load error
    // with its reason.
    auto* runCommand =
        app.add_subcommand("run", "Run a scene headless, optionally driven and checked by a scenario");
    RunArguments run(*runCommand);
    // An alias, not a copy: the options bound through it land in the same object that run.Apply
    // adjusts after parsing.
    tavrel::RunOptions& runOptions = run.options;
    run.AddScenario("Scenario file");
    runCommand->add_option("--fps", runOptions.fps,
                           "Frames per second of the simulated clock (default: the scenario's, else 72)");
    runCommand->add_option("--seconds", runOptions.seconds,
                           "Seconds to run (default: the scenario's end, else 10)");
    run.AddAssets();
    runCommand->add_option("--intent-json", runOptions.intentJson,
                           "Launch configuration text (the vr-medical-data extra)");
    runCommand->add_option("--intent-file", runOptions.intentFile, "File holding the launch configuration");
    runCommand->add_option("--log", runOptions.logFile,
                           "Append the debug log to this file instead of stderr");
    runCommand->add_flag("--realtime", runOptions.realtime, "Pace the whole run to the wall clock");
    runCommand->add_option("--data", runOptions.dataFolder,
                           "Data folder of the application (the report outbox); default "
                           "$XDG_DATA_HOME/tavrel-vr or ~/.local/share/tavrel-vr");
    run.AddLimits();
    // Stays empty unless --size is given, in which case it is parsed after the command line; empty
    // leaves the window size of RunOptions untouched.
    std::string windowSize;
    runCommand->add_flag("--window", runOptions.window,
                         "Show the main camera in a window, paced to the wall clock");
    runCommand->add_option("--size", windowSize, "Window size WxH (default 1280x720)");
    runCommand->add_flag("--xr", runOptions.xr,
                         "Run in a headset through OpenXR (the runtime XR_RUNTIME_JSON names, else the "
                         "installed one); with --window the left eye is mirrored in the window");
    runCommand->add_option("--record", runOptions.record,
                           "Write the session as a scenario file that replays it headless");
    runCommand->add_option("--screenshots", runOptions.screenshotsDir,
                           "Folder for the scenario's screenshots; also takes the ones marked onRequest");

    auto* shotCommand =
        app.add_subcommand("shot", "Run a scene headless to a moment and save the main camera's view");
    RunArguments shot(*shotCommand);
    shot.AddScenario("Scenario file played up to that moment");
    std::string shotSize = "1280x720";
    // Filled by the parser and by ParseImageSize, then put into shot.options as a whole. The `run`
    // and `lint-ui` commands never set a shot.
    tavrel::RunOptions::Shot picture;
    // A missing or negative time is refused while parsing, so it ends as a usage error before any
    // scene is loaded.
    shotCommand->add_option("--at", picture.at, "Seconds of simulated time")
        ->required()
        ->check(CLI::NonNegativeNumber);
    shotCommand->add_option("--size", shotSize, "Picture size WxH (default 1280x720)");
    shotCommand->add_option("--out", picture.out, "PNG file to write")->required();
    shot.AddAssets();
    shot.AddLimits();

    auto* lintCommand = app.add_subcommand(
        "lint-ui",
        "Run a scene headless and report, at each moment, the labels in view a user could not read");
    RunArguments lint(*lintCommand);
    lint.AddScenario("Scenario file played along");
    std::string lintSize = "2560x1440";
    // Each use adds a moment, as in `--at 1 --at 2.5`, and every value has to pass the same check.
    lintCommand->add_option("--at", lint.options.lintAt, "Seconds of simulated time (repeatable)")
        ->required()
        ->check(CLI::NonNegativeNumber);
    lintCommand->add_option("--size", lintSize, "Picture the view is judged in, WxH (default 2560x1440)");
    lint.AddAssets();
    lint.AddLimits();

    std::vector<std::filesystem::path> files;
    std::string validateAssets;
    // A separate set of limits, because this command takes a list of files and does not go through
    // RunArguments.
    LimitArguments validateLimits;
    auto* validateCommand =
        app.add_subcommand("validate", "Check scene and scenario files and report every error");
    validateCommand->add_option("files", files, "Scene or scenario files")->required();
    validateCommand->add_option("--assets", validateAssets, "Assets folder");
    validateLimits.AddTo(*validateCommand);

    tavrel::DoctorOptions doctorOptions;
    auto* doctorCommand = app.add_subcommand(
        "doctor", "Check a machine before deployment: the report addresses, the data folder, ports, GL, XR");
    doctorCommand->add_option("--intent-json", doctorOptions.intentJson,
                              "Launch configuration text whose addresses are checked");
    doctorCommand->add_option("--intent-file", doctorOptions.intentFile,
                              "File holding the launch configuration");
    doctorCommand->add_option("--data", doctorOptions.dataFolder,
                              "Data folder to check (default: the application's)");

    auto* componentsCommand =
        app.add_subcommand("components", "List the registered components, fields and operations");
    auto* schemaCommand = app.add_subcommand("schema", "Print the JSON Schema of scene files");

    std::string refsName;
    std::vector<std::filesystem::path> refsFiles;
    auto* refsCommand = app.add_subcommand(
        "refs",
        "List the event bindings, references and scenario steps that name a component, operation or object");
    refsCommand->add_option("name", refsName, "Type, operation or object name, spelled as in scene files")
        ->required();
    // Not required: with no files named, an empty list is handed to RefsCommand.
    refsCommand->add_option("files", refsFiles, "Files to search (default: scenes/ and tests/scenarios/)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end well; every other problem with the command line is a usage error.
        if (error.get_exit_code() == 0) return app.exit(error);
        return UsageError(error.what());
    }

    if (runCommand->parsed()) {
        // Apply has to come before RunCommand, because it sets the decode limits that loading the
        // scene's assets is subject to.
        if (std::string problem = run.Apply(); !problem.empty()) return UsageError(problem);
        if (!windowSize.empty() &&
            !tavrel::ParseImageSize(windowSize, runOptions.windowWidth, runOptions.windowHeight))
            return UsageError("--size takes WxH, such as 1280x720");
        return tavrel::RunCommand(runOptions, std::cout, std::cerr);
    }
    if (shotCommand->parsed()) {
        if (std::string problem = shot.Apply(); !problem.empty()) return UsageError(problem);
        // The default text goes through the same parser as a typed size, so width and height are
        // set on every successful path.
        if (!tavrel::ParseImageSize(shotSize, picture.width, picture.height))
            return UsageError("--size takes WxH, such as 1280x720");
        // Copied only now that the size is known; an earlier copy would miss the width and height
        // parsed above.
        shot.options.shot = picture;
        return tavrel::RunCommand(shot.options, std::cout, std::cerr);
    }
    if (lintCommand->parsed()) {
        if (std::string problem = lint.Apply(); !problem.empty()) return UsageError(problem);
        if (!tavrel::ParseImageSize(lintSize, lint.options.lintWidth, lint.options.lintHeight))
            return UsageError("--size takes WxH, such as 2560x1440");
        return tavrel::RunCommand(lint.options, std::cout, std::cerr);
    }
    if (validateCommand->parsed()) {
        // Sets the assets folder and leaves the other fields at their defaults, over which Apply
        // writes the limits that were given.
        tavrel::SceneLoadOptions options{validateAssets};
        if (std::string problem = validateLimits.Apply(*validateCommand, options); !problem.empty())
            return UsageError(problem);
        return tavrel::ValidateCommand(files, options, std::cout, std::cerr);
    }
    // The remaining commands take no limit options, so the decode limits stay at their current
    // values.
    if (doctorCommand->parsed()) return tavrel::DoctorCommand(doctorOptions, std::cout, std::cerr);
    if (componentsCommand->parsed()) return tavrel::ComponentsCommand(std::cout);
    if (schemaCommand->parsed()) return tavrel::SchemaCommand(std::cout);
    if (refsCommand->parsed()) return tavrel::RefsCommand(refsName, refsFiles, std::cout, std::cerr);
    return 2;
}
