// tavrel-vr: runs and validates scenes headless, lists the registered components and prints the
// scene-file schema.
#include "app/Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Tavrel VR runtime: run, validate and describe scenes"};
    app.require_subcommand(1);

    tavrel::RunOptions run;
    std::string scenario, intentFile, logFile;
    double fps = 0, seconds = -1;
    std::string intentJson;
    std::string assets;
    auto* runCommand =
        app.add_subcommand("run", "Run a scene headless, optionally driven and checked by a scenario");
    runCommand->add_option("scene", run.scene, "Scene file")->required()->check(CLI::ExistingFile);
    runCommand->add_option("--scenario", scenario, "Scenario file")->check(CLI::ExistingFile);
    runCommand->add_option("--fps", fps,
                           "Frames per second of the simulated clock (default: the scenario's, else 72)");
    runCommand->add_option("--seconds", seconds, "Seconds to run (default: the scenario's end, else 10)");
    runCommand->add_option("--assets", assets, "Assets folder (default: assets/ beside the scene's folder)");
    runCommand->add_option("--intent-json", intentJson,
                           "Launch configuration text (the vr-medical-data extra)");
    runCommand->add_option("--intent-file", intentFile, "File holding the launch configuration")
        ->check(CLI::ExistingFile);
    runCommand->add_option("--log", logFile, "Append the debug log to this file instead of stderr");
    runCommand->add_flag("--realtime", run.realtime, "Pace the whole run to the wall clock");

    std::vector<std::filesystem::path> files;
    std::string validateAssets;
    auto* validateCommand =
        app.add_subcommand("validate", "Check scene and scenario files and report every error");
    validateCommand->add_option("files", files, "Scene or scenario files")->required();
    validateCommand->add_option("--assets", validateAssets, "Assets folder");

    auto* componentsCommand =
        app.add_subcommand("components", "List the registered components, fields and operations");
    auto* schemaCommand = app.add_subcommand("schema", "Print the JSON Schema of scene files");

    CLI11_PARSE(app, argc, argv);

    if (runCommand->parsed()) {
        if (!scenario.empty()) run.scenario = scenario;
        if (fps > 0) run.fps = fps;
        if (seconds >= 0) run.seconds = seconds;
        if (!assets.empty()) run.assetsDir = assets;
        if (runCommand->count("--intent-json")) run.intentJson = intentJson;
        if (!intentFile.empty()) run.intentFile = intentFile;
        if (!logFile.empty()) run.logFile = logFile;
        return tavrel::RunCommand(run, std::cout, std::cerr);
    }
    if (validateCommand->parsed())
        return tavrel::ValidateCommand(files, validateAssets, std::cout, std::cerr);
    if (componentsCommand->parsed()) return tavrel::ComponentsCommand(std::cout);
    if (schemaCommand->parsed()) return tavrel::SchemaCommand(std::cout);
    return 2;
}
