#include "app/Commands.h"

#include "app/LogWatch.h"
#include "app/Scenario.h"
#include "app/UiLint.h"
#include "app/sim/DesktopSession.h"
#include "platform/canvas/UiInspection.h"
#include "platform/core/ErrorGuard.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/intent/LaunchIntent.h"
#include "platform/net/HttpClient.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneSchema.h"
#include "session/GlobalsManager.h"
#include "session/ReportOutbox.h"

#include <charconv>
#include <chrono>
#include <iomanip>
#include <sstream>
#include <thread>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

void PrintErrors(const std::vector<LoadError>& errors, std::ostream& err) {
    for (auto& error : errors)
        err << error.ToString() << "\n";
}

bool IsScenarioText(const std::string& text) {
    return text.find("\"tavrel-scenario/1\"") != std::string::npos;
}

// The one wait at exit: outside work still running gets `grace`, then whatever is left is abandoned,
// and the outcomes are handled so every request leaves its line in the log.
void SettleOutsideWork(Runtime& runtime, std::chrono::milliseconds grace) {
    const auto deadline = std::chrono::steady_clock::now() + grace;
    const auto drain = [&runtime] {
        runtime.context().mainThread().Drain(
            [](const std::function<void()>& work) { Guarded(nullptr, "completion", work); });
    };
    ReportOutbox* outbox = ReportOutbox::SharedIfStarted();
    if (outbox) outbox->WaitIdle(deadline);
    runtime.context().Service<net::HttpClient>().Settle(deadline);
    drain();
    if (!outbox) return;
    // The outcomes just handled tell the outbox what to forget; what it still holds waits on disk.
    outbox->Stop();
    drain();
}

} // namespace

bool ParseImageSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out >= 1 && out <= kMaxShotSide;
    };
    const std::string_view view(text);
    return number(view.substr(0, x), width) && number(view.substr(x + 1), height);
}

std::string CheckRunNumbers(const RunOptions& options) {
    if (options.fps && !(*options.fps > 0 && *options.fps <= kMaxFps))
        return "--fps must be a number of frames per second above 0 and at most " +
               std::to_string(int(kMaxFps));
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= kMaxRunSeconds))
        return "--seconds must be a number of seconds from 0 to " + std::to_string(long(kMaxRunSeconds));
    return {};
}

int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
    if (std::string problem = CheckRunNumbers(options); !problem.empty()) {
        err << "tavrel-vr: " << problem << "\n";
        return 2;
    }
    // A replay already drives the rig; recording it again would record the recording.
    if (options.record && (options.scenario || options.shot)) {
        err << "tavrel-vr: give --record or --scenario, not both\n";
        return 2;
    }
    std::optional<Scenario> scenario;
    if (options.scenario) {
        std::vector<LoadError> errors;
        scenario = LoadScenarioFile(*options.scenario, errors, options.maxFileBytes);
        if (!scenario) {
            PrintErrors(errors, err);
            return 2;
        }
    }
    // A step the command line adds runs after the scenario's own steps of its moment.
    const auto addStep = [&](Json step) {
        if (!scenario) scenario = Scenario{};
        const double at = step["at"].get<double>();
        step["__index"] = scenario->steps.size() + 1;
        auto later =
            std::upper_bound(scenario->steps.begin(), scenario->steps.end(), at,
                             [](double t, const Json& other) { return t < other["at"].get<double>(); });
        scenario->steps.insert(later, std::move(step));
        scenario->duration = std::max(scenario->duration.value_or(0.0), at);
    };
    if (options.shot)
        addStep({{"at", options.shot->at},
                 {"screenshot", options.shot->out.string()},
                 {"size", {options.shot->width, options.shot->height}}});
    for (double at : options.lintAt)
        addStep({{"at", at}, {"lint_ui", true}, {"size", {options.lintWidth, options.lintHeight}}});
    // Only what the scenario's log expectations look for is kept of the log.
    auto watch = std::make_shared<LogWatch>(scenario ? scenario->LogTexts() : std::vector<std::string>{});
    auto watchAttachment = Debug::AttachSink(watch);
    std::shared_ptr<void> fileAttachment;
    // With --log the debug log goes to the file instead of stderr, so the narration stays readable.
    struct StderrRestore {
        bool active = false;
        ~StderrRestore() {
            if (active) Debug::SetStderrEnabled(true);
        }
    } stderrRestore;
    if (options.logFile) {
        try {
            fileAttachment = Debug::AttachSink(std::make_shared<FileLogSink>(options.logFile->string()));
        } catch (const std::exception& error) {
            err << "tavrel-vr: " << error.what() << "\n";
            return 2;
        }
        Debug::SetStderrEnabled(false);
        stderrRestore.active = true;
    }
    if (!options.dataFolder.empty()) ReportOutbox::SetDataFolder(options.dataFolder);
    if (options.intentJson && options.intentFile) {
        err << "tavrel-vr: give --intent-json or --intent-file, not both\n";
        return 2;
    }
    // A run is a session of its own, also when one process runs several (the command tests).
    GlobalsManager::Reset();
    try {
        if (options.intentJson)
            LaunchIntent::SetSource(std::make_shared<CommandLineIntentSource>(*options.intentJson));
        else if (options.intentFile)
            LaunchIntent::SetSource(
                CommandLineIntentSource::FromFile(options.intentFile->string(), options.maxFileBytes));
        else
            LaunchIntent::SetSource(nullptr);
    } catch (const std::exception& error) {
        err << "tavrel-vr: " << error.what() << "\n";
        return 2;
    }

    // GL is loaded only when this run shows or captures pictures.
    std::unique_ptr<Graphics> graphics;
    if (options.window || (scenario && scenario->NeedsGraphics(options.screenshotsDir.has_value()))) {
        std::string error;
        graphics = options.window ? Graphics::CreateWindowed("Tavrel VR", options.windowWidth,
                                                             options.windowHeight, error)
                                  : Graphics::CreateHeadless(error);
        if (!graphics) {
            err << "tavrel-vr: " << error << "\n";
            return 2;
        }
    }
    Graphics* const shown = graphics && graphics->window() ? graphics.get() : nullptr;

    SceneLoadOptions loadOptions{options.assetsDir, options.maxFileBytes, options.maxObjects};
    SceneLoadResult loaded = LoadSceneFile(options.scene, loadOptions);
    if (!loaded.ok()) {
        PrintErrors(loaded.errors, err);
        err << "tavrel-vr: " << options.scene.string() << " did not load (" << loaded.errors.size()
            << " error" << (loaded.errors.size() == 1 ? "" : "s") << ")\n";
        return 2;
    }

    // Text that cannot wrap and is too long for its place shows the moment the scene opens.
    for (const std::string& line : FindOverflowingLabels(loaded.scene->roots()))
        Debug::Log("UI warning: " + line);

    const double fps =
        options.fps ? *options.fps : (scenario && scenario->fps > 0 ? scenario->fps : kDefaultFps);
    Runtime runtime(fps);
    // A window shows the run as it happens, so its frames take their time on the wall clock.
    runtime.set_realtime(options.realtime || shown);
    const fs::path scenesDir = options.scene.has_parent_path() ? options.scene.parent_path() : fs::path(".");
    runtime.SetSceneLoader(
        [scenesDir, loadOptions, shown](const std::string& name) -> std::unique_ptr<Scene> {
            auto next = LoadSceneFile(scenesDir / (name + ".json"), loadOptions);
            for (auto& error : next.errors)
                Debug::LogError("LoadScene(" + name + "): " + error.ToString());
            if (next.scene && shown) next.scene->System<RenderSystem>().Attach(shown);
            return std::move(next.scene);
        });
    if (options.lintAt.empty())
        out << "Running " << loaded.scene->name() << " (" << options.scene.string() << ") at " << fps
            << " fps\n";
    if (shown) loaded.scene->System<RenderSystem>().Attach(shown);
    runtime.SetScene(std::move(loaded.scene));
    bool windowClosed = false;
    // Without a scenario the window's mouse and keyboard drive the rig; a scenario drives it itself.
    std::optional<DesktopSession> desktop;
    if (!scenario && (shown || options.record)) desktop.emplace(runtime, shown, options.record);
    const auto inputPhase = [&] {
        if (desktop) {
            desktop->InputPhase();
            windowClosed = desktop->windowClosed();
        } else if (shown && !shown->window()->PumpEvents() && !windowClosed) {
            windowClosed = true;
            runtime.RequestQuit();
        }
    };
    if (shown || desktop) runtime.SetInputHook(inputPhase);

    if (!scenario) {
        // A window stays until it is closed unless the run was given a length.
        const double seconds = options.seconds.value_or(shown ? 1e9 : 10.0);
        runtime.RunFor(seconds);
        if (windowClosed)
            out << "Window closed at " << std::fixed << std::setprecision(2) << runtime.clock().time()
                << std::defaultfloat << " s\n";
        SettleOutsideWork(runtime, options.exitGrace);
        out << "Ran " << runtime.clock().frameCount() + 1 << " frames"
            << (runtime.quit() ? " until the application quit" : "") << "\n";
        if (desktop && options.record) {
            std::string error;
            if (!desktop->Finish(error)) {
                err << "tavrel-vr: " << error << "\n";
                return 2;
            }
            out << "Recorded the session to " << options.record->string() << "\n";
        }
        return 0;
    }
    if (options.seconds) scenario->duration = *options.seconds;
    const std::size_t stepCount = scenario->steps.size();
    // A lint prints only its findings.
    std::ostringstream narrationKept;
    const bool linting = !options.lintAt.empty();
    ScenarioRunner runner(runtime, std::move(*scenario), *watch, linting ? narrationKept : out);
    runner.SetScreenshots({graphics.get(), options.screenshotsDir});
    runner.SetStoppedByUser(&windowClosed);
    if (shown) runner.SetInputPhase(inputPhase);
    const auto& failures = runner.Run();
    SettleOutsideWork(runtime, options.exitGrace);
    if (linting) {
        // The scenario's own steps after the last moment are cut off, not failed: only findings count.
        std::size_t found = 0;
        for (auto& failure : failures)
            if (failure.expected == kLintExpectation && ++found)
                out << std::fixed << std::setprecision(2) << failure.at << std::defaultfloat
                    << " s: " << failure.target << ": " << failure.actual << "\n";
        return found == 0 ? 0 : 1;
    }
    if (failures.empty()) {
        out << "Scenario passed: " << stepCount << " steps, " << runtime.clock().frameCount() + 1
            << " frames\n";
        return 0;
    }
    out << "Scenario failed: " << failures.size() << " of " << stepCount << " steps\n";
    for (auto& failure : failures)
        err << failure.ToString() << "\n";
    return 1;
}

int ValidateCommand(const std::vector<fs::path>& files, const SceneLoadOptions& options, std::ostream& out,
                    std::ostream& err) {
    int status = 0;
    for (auto& file : files) {
        std::string text;
        std::vector<LoadError> errors;
        if (!ReadInputDocument(file, options.maxFileBytes, text, errors)) {
            // reported below with the others
        } else if (IsScenarioText(text)) {
            LoadScenarioText(text, file.string(), errors);
        } else {
            auto result = LoadSceneText(text, file, options);
            errors = std::move(result.errors);
            if (result.scene)
                for (const std::string& line : FindOverflowingLabels(result.scene->roots()))
                    out << file.string() << ": warning: " << line << "\n";
        }
        if (errors.empty()) {
            out << file.string() << ": ok\n";
        } else {
            PrintErrors(errors, err);
            out << file.string() << ": " << errors.size() << " error" << (errors.size() == 1 ? "" : "s")
                << "\n";
            status = 1;
        }
    }
    return status;
}

int ComponentsCommand(std::ostream& out) {
    for (const TypeInfo* type : Registry::Instance().Types()) {
        out << type->name << (type->isComponent ? "" : " (record)");
        if (const TypeInfo* base = type->Base()) out << " : " << base->name;
        out << "\n";
        if (!type->summary.empty()) out << "    " << type->summary << "\n";
        for (const FieldInfo* field : type->AllFields())
            out << "    field " << field->name << ": " << field->type->Name() << "\n";
        for (auto& property : type->properties)
            out << "    property " << property.name << ": " << property.type->Name()
                << (property.set ? "" : " (read-only)") << "\n";
        for (const TypeInfo* t = type; t; t = t->Base())
            for (auto& method : t->methods)
                out << "    operation " << method.Signature() << "\n";
    }
    for (const EnumInfo* info : Registry::Instance().Enums()) {
        out << "enum " << info->name << ":";
        for (auto& [label, value] : info->values)
            out << " " << label << "=" << value;
        out << "\n";
    }
    return 0;
}

int SchemaCommand(std::ostream& out) {
    out << std::setw(2) << SceneFileSchema() << "\n";
    return 0;
}

} // namespace tavrel
