#include "app/RunCommand.h"

#include "app/LogWatch.h"
#include "app/Scenario.h"
#include "app/UiLint.h"
#include "app/sim/DesktopSession.h"
#include "app/xr/HeadsetRun.h"
#include "platform/canvas/UiInspection.h"
#include "platform/core/ErrorGuard.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/intent/LaunchIntent.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsService.h"
#include "platform/render/RenderSystem.h"
#include "session/GlobalsManager.h"
#include "session/ReportOutbox.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>

namespace tavrel {

namespace fs = std::filesystem;

void UseLaunchIntent(const std::optional<std::string>& json, const std::optional<std::filesystem::path>& file,
                     std::uint64_t maxFileBytes) {
    if (json)
        LaunchIntent::SetSource(std::make_shared<CommandLineIntentSource>(*json));
    else if (file)
        LaunchIntent::SetSource(CommandLineIntentSource::FromFile(file->string(), maxFileBytes));
    else
        LaunchIntent::SetSource(nullptr);
}

namespace {

// Everything a run holds from its preparation to its end, in the order it is made: the members go
// in reverse, so the runtime goes before the graphics it draws with and the log sinks go last.
struct PreparedRun {
    std::optional<Scenario> scenario;
    std::shared_ptr<LogWatch> watch;
    std::shared_ptr<void> watchAttachment;
    std::shared_ptr<void> fileAttachment;
    struct StderrRestore {
        bool active = false;
        ~StderrRestore() {
            if (active) Debug::SetStderrEnabled(true);
        }
    } stderrRestore;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<HeadsetRun> headset; // draws with the graphics, so it goes first
    Graphics* shown = nullptr;           // the graphics when their window shows the run
    std::unique_ptr<Runtime> runtime;
    bool windowClosed = false;
    std::optional<DesktopSession> desktop;
    std::function<void()> inputPhase;
};

// A stage's refusal: its reason on `err`, and false.
bool Refuse(std::ostream& err, const std::string& reason) {
    err << "tavrel-vr: " << reason << "\n";
    return false;
}

bool CheckOptions(const RunOptions& options, std::ostream& err) {
    if (std::string problem = CheckRunNumbers(options); !problem.empty()) return Refuse(err, problem);
    // A replay already drives the rig; recording it again would record the recording.
    if (options.record && (options.scenario || options.shot))
        return Refuse(err, "give --record or --scenario, not both");
    return true;
}

// The scenario file, and the picture of `shot` as a step of its own at its time.
bool ReadScenario(const RunOptions& options, PreparedRun& run, std::ostream& err) {
    if (options.scenario) {
        std::vector<LoadError> errors;
        run.scenario = LoadScenarioFile(*options.scenario, errors, options.maxFileBytes);
        if (!run.scenario) {
            PrintLoadErrors(errors, err);
            return false;
        }
    }
    if (options.shot) {
        if (!run.scenario) run.scenario = Scenario{};
        Json step = {{"at", options.shot->at},
                     {"screenshot", options.shot->out.string()},
                     {"size", {options.shot->width, options.shot->height}},
                     {kUserPathKey, true}};
        run.scenario->Insert(ReadStep(std::move(step), run.scenario->steps.size() + 1));
        run.scenario->duration = options.shot->at;
        // The run ends with the picture: what the scenario does later is not a failure to reach it.
        std::erase_if(run.scenario->steps,
                      [&](const ScenarioStep& later) { return later.at > options.shot->at; });
    }
    if (!options.lintAt.empty()) {
        if (!run.scenario) run.scenario = Scenario{};
        for (double at : options.lintAt) {
            Json step = {{"at", at}, {"lint_ui", true}, {"size", {options.lintWidth, options.lintHeight}}};
            run.scenario->Insert(ReadStep(std::move(step), run.scenario->steps.size() + 1));
        }
        run.scenario->duration = *std::max_element(options.lintAt.begin(), options.lintAt.end());
    }
    if (options.xr && run.scenario)
        if (std::string refused = RefuseUntrackableSteps(*run.scenario); !refused.empty())
            return Refuse(err, refused);
    return true;
}

bool PrepareLog(const RunOptions& options, PreparedRun& run, std::ostream& err) {
    // Only what the scenario's log expectations look for is kept of the log.
    run.watch =
        std::make_shared<LogWatch>(run.scenario ? run.scenario->LogTexts() : std::vector<std::string>{});
    run.watchAttachment = Debug::AttachSink(run.watch);
    // With --log the debug log goes to the file instead of stderr, so the narration stays readable.
    if (options.logFile) {
        try {
            run.fileAttachment = Debug::AttachSink(std::make_shared<FileLogSink>(options.logFile->string()));
        } catch (const std::exception& error) {
            return Refuse(err, error.what());
        }
        Debug::SetStderrEnabled(false);
        run.stderrRestore.active = true;
    }
    return true;
}

// The data folder, a fresh session and the launch configuration.
bool PrepareIntent(const RunOptions& options, std::ostream& err) {
    if (!options.dataFolder.empty()) ReportOutbox::SetDataFolder(options.dataFolder);
    if (options.intentJson && options.intentFile)
        return Refuse(err, "give --intent-json or --intent-file, not both");
    // A run is a session of its own, also when one process runs several (the command tests).
    GlobalsManager::Reset();
    try {
        UseLaunchIntent(options.intentJson, options.intentFile, options.maxFileBytes);
    } catch (const std::exception& error) {
        return Refuse(err, error.what());
    }
    return true;
}

// GL is loaded only when this run shows or captures pictures.
bool PrepareGraphics(const RunOptions& options, PreparedRun& run, std::ostream& err) {
    if (options.xr || options.window ||
        (run.scenario && run.scenario->NeedsGraphics(options.screenshotsDir.has_value()))) {
        std::string error;
        run.graphics = options.window ? Graphics::CreateWindowed("Tavrel VR", options.windowWidth,
                                                                 options.windowHeight, error)
                                      : Graphics::CreateHeadless(error);
        if (!run.graphics) return Refuse(err, error);
    }
    run.shown = run.graphics && run.graphics->window() && !options.xr ? run.graphics.get() : nullptr;
    return true;
}

// The headset on the graphics' context; without a runtime the one line that says so.
bool PrepareHeadset(const RunOptions& options, PreparedRun& run, std::ostream& out, std::ostream& err) {
    if (!options.xr) return true;
    std::string error;
    bool noRuntime = false;
    run.headset = HeadsetRun::Open(*run.graphics, out, error, noRuntime);
    if (run.headset && options.record) run.headset->Record(*options.record);
    if (run.headset) return true;
    if (!noRuntime) return Refuse(err, error);
    out << HeadsetRun::kNoRuntimeLine << "\n";
    return false;
}

// The first scene, the runtime that runs it (and loads the scenes it asks for) and the input phase.
bool PrepareRuntime(const RunOptions& options, PreparedRun& run, std::ostream& out, std::ostream& err) {
    SceneLoadOptions loadOptions{options.assetsDir, options.maxFileBytes, options.maxObjects};
    SceneLoadResult loaded = LoadSceneFile(options.scene, loadOptions);
    if (!loaded.ok()) {
        PrintLoadErrors(loaded.errors, err);
        err << "tavrel-vr: " << options.scene.string() << " did not load (" << loaded.errors.size()
            << " error" << (loaded.errors.size() == 1 ? "" : "s") << ")\n";
        return false;
    }
    const Scenario* scenario = run.scenario ? &*run.scenario : nullptr;
    const double fps =
        options.fps ? *options.fps : (scenario && scenario->fps > 0 ? scenario->fps : kDefaultFps);
    run.runtime = std::make_unique<Runtime>(fps);
    Runtime& runtime = *run.runtime;
    // One drawing backend per run: what the window shows, screenshots and the frame streamer share it.
    if (run.graphics) runtime.context().Service<GraphicsService>().Use(run.graphics.get());
    Graphics* const shown = run.shown;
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
    // Text that cannot wrap and is too long for its place shows the moment the scene opens.
    for (const std::string& line : FindOverflowingLabels(loaded.scene->roots()))
        Debug::Log("UI warning: " + line);
    if (options.lintAt.empty())
        out << "Running " << loaded.scene->name() << " (" << options.scene.string() << ") at " << fps
            << " fps\n";
    if (shown) loaded.scene->System<RenderSystem>().Attach(shown);
    runtime.SetScene(std::move(loaded.scene));
    // Without a scenario the window's mouse and keyboard drive the rig; a scenario drives it itself.
    if (!scenario && !run.headset && (shown || options.record))
        run.desktop.emplace(runtime, shown, options.record);
    run.inputPhase = [&run] {
        if (run.desktop) {
            run.desktop->InputPhase();
            run.windowClosed = run.desktop->windowClosed();
        } else if (run.shown && !run.shown->window()->PumpEvents() && !run.windowClosed) {
            run.windowClosed = true;
            run.runtime->RequestQuit();
        }
    };
    if (run.headset) run.inputPhase = [&run] { run.headset->InputPhase(*run.runtime); };
    if (shown || run.desktop || run.headset) runtime.SetInputHook(run.inputPhase);
    return true;
}

// False when the headset failed mid-run (its reason on `err`).
bool EndHeadset(const PreparedRun& run, std::ostream&, std::ostream& err) {
    if (!run.headset || run.headset->failure().empty()) return true;
    return Refuse(err, run.headset->failure());
}

// The one wait at exit: outside work still running gets `grace`, then whatever is left is abandoned,
// and the outcomes are handled so every request leaves its line in the log.
void SettleOutsideWork(Runtime& runtime, std::chrono::milliseconds grace) {
    const auto deadline = std::chrono::steady_clock::now() + grace;
    const auto drain = [&runtime] {
        runtime.context().mainThread().Drain(
            [](const std::function<void()>& work) { Guarded(nullptr, "completion", work); });
    };
    ReportOutbox* outbox = runtime.context().FindService<ReportOutbox>();
    if (outbox) outbox->WaitIdle(deadline);
    runtime.context().Service<net::HttpClient>().Settle(deadline);
    drain();
    if (!outbox) return;
    // The outcomes just handled tell the outbox what to forget; what it still holds waits on disk.
    outbox->Stop();
    drain();
}

// No scenario: the run lasts its seconds (a window until it is closed), the desktop may record it.
int RunFree(const RunOptions& options, PreparedRun& run, std::ostream& out, std::ostream& err) {
    Runtime& runtime = *run.runtime;
    // A window or a headset stays until it is closed unless the run was given a length.
    const double seconds = options.seconds.value_or(run.shown || run.headset ? 1e9 : 10.0);
    if (run.headset)
        run.headset->Run(runtime, seconds);
    else
        runtime.RunFor(seconds);
    if (run.windowClosed)
        out << "Window closed at " << std::fixed << std::setprecision(2) << runtime.clock().time()
            << std::defaultfloat << " s\n";
    SettleOutsideWork(runtime, options.exitGrace);
    const bool headsetOk = EndHeadset(run, out, err);
    out << "Ran " << runtime.clock().frameCount() + 1 << " frames"
        << (runtime.quit() ? " until the application quit" : "") << "\n";
    if (!headsetOk) return 1;
    if ((run.desktop || run.headset) && options.record) {
        std::string error;
        if (!(run.desktop ? run.desktop->Finish(error) : run.headset->FinishRecording(runtime, error))) {
            Refuse(err, error);
            return 2;
        }
        out << "Recorded the session to " << options.record->string() << "\n";
    }
    return 0;
}

int RunScenario(const RunOptions& options, PreparedRun& run, std::ostream& out, std::ostream& err) {
    Runtime& runtime = *run.runtime;
    if (options.seconds) run.scenario->duration = *options.seconds;
    const std::size_t stepCount = run.scenario->steps.size();
    // A lint prints only its findings.
    const bool linting = !options.lintAt.empty();
    std::ostringstream narrationDropped;
    ScenarioRunner runner(runtime, std::move(*run.scenario), *run.watch, linting ? narrationDropped : out);
    ScreenshotSettings screenshots{run.graphics.get(), options.screenshotsDir, {}};
    if (run.headset)
        screenshots.eyes = [&run](int eye, int& width, int& height, std::vector<std::uint8_t>& rgb) {
            run.headset->ReadSubmitted(eye, width, height, rgb);
        };
    runner.SetScreenshots(std::move(screenshots));
    runner.SetStoppedByUser(&run.windowClosed);
    if (run.shown || run.headset) runner.SetInputPhase(run.inputPhase);
    if (run.headset) runner.SetFrameDriver([&run](double until) { run.headset->Run(*run.runtime, until); });
    const auto& failures = runner.Run();
    SettleOutsideWork(runtime, options.exitGrace);
    if (!EndHeadset(run, out, err) && failures.empty()) return 1;
    if (linting) {
        // The scenario's own steps after the last moment are cut off, not failed: only findings count.
        std::size_t found = 0;
        for (auto& failure : failures) {
            if (failure.expected != kLintExpectation) continue;
            ++found;
            out << std::fixed << std::setprecision(2) << failure.at << std::defaultfloat
                << " s: " << failure.target << ": " << failure.actual << "\n";
        }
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

} // namespace

void PrintLoadErrors(const std::vector<LoadError>& errors, std::ostream& err) {
    for (auto& error : errors)
        err << error.ToString() << "\n";
}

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
    PreparedRun run;
    if (!CheckOptions(options, err) || !ReadScenario(options, run, err) || !PrepareLog(options, run, err) ||
        !PrepareIntent(options, err) || !PrepareGraphics(options, run, err) ||
        !PrepareHeadset(options, run, out, err) || !PrepareRuntime(options, run, out, err))
        return 2;
    const int status = run.scenario ? RunScenario(options, run, out, err) : RunFree(options, run, out, err);
    // A shown run ends with how smoothly it was shown; a headset run says first how much it gave the
    // headset.
    if (run.headset) out << "XR: " << run.headset->framesSubmitted() << " frames submitted\n";
    if (run.shown || run.headset) out << run.graphics->frameTiming().Summary() << "\n";
    return status;
}

} // namespace tavrel
