#pragma once
// Scenario files drive a headless run and check it ("tavrel-scenario/1"): steps at given times act
// on the scene and check it; what each kind of step does is in the table of StepKinds.h. The runner
// runs each step at the first frame that reaches its time and narrates it in words.
#include "app/LogWatch.h"
#include "app/Screenshots.h"
#include "app/StepKinds.h"
#include "app/sim/PoseTrack.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"
#include "platform/reflect/ValueType.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {

// Bounds of a run: frames per second, and seconds of simulated time (about eleven days).
inline constexpr double kMaxFps = 1000;
inline constexpr double kMaxRunSeconds = 1e6;
inline constexpr double kDefaultFps = 72;
inline const std::string kMaxRunSecondsText = std::to_string(static_cast<long>(kMaxRunSeconds));

// Whether `value` is a number of seconds a run may span.
inline bool IsRunSeconds(const Json& value) {
    return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= kMaxRunSeconds;
}

struct Scenario {
    std::string file;
    double fps = 0;                  // 0: not given
    std::optional<double> duration;  // without it: one second after the last step
    std::vector<ScenarioStep> steps; // validated, sorted by time (stable)

    double EndTime() const;
    // Adds a step after the steps at its time or before it.
    void Insert(ScenarioStep step);
    // Whether a screenshot step will draw, with or without a screenshot folder given.
    bool NeedsGraphics(bool screenshotFolder) const;
    // The texts of its expect_log and expect_no_log steps: all a run needs to keep of the log.
    std::vector<std::string> LogTexts() const;
};

// Reads and checks the structure of a scenario; nullopt with errors when it is not usable.
std::optional<Scenario> LoadScenarioFile(const std::filesystem::path& file, std::vector<LoadError>& errors,
                                         std::uint64_t maxFileBytes = kDefaultMaxInputBytes);
std::optional<Scenario> LoadScenarioText(std::string_view text, const std::string& file,
                                         std::vector<LoadError>& errors);

// Why `scenario` cannot run with a headset's tracking owning the hands ("" when it can): poke and
// track steps move tracked parts the runtime would move back.
std::string RefuseUntrackableSteps(const Scenario& scenario);

struct ScenarioFailure {
    std::size_t step; // 1-based, in file order
    double at;
    std::string target;
    std::string expected;
    std::string actual;
    std::string ToString() const;
};

class ScenarioRunner {
public:
    // `out` receives one line per step in words; `log` watches the run's log for LogTexts() since it
    // began.
    ScenarioRunner(Runtime& runtime, Scenario scenario, const LogWatch& log, std::ostream& out);
    // Where screenshot steps draw and write; without it they fail.
    void SetScreenshots(ScreenshotSettings settings) { screenshots_ = std::move(settings); }
    // Once `*closed` is true (the user closed the window), steps the run did not reach are not
    // failures.
    void SetStoppedByUser(const bool* closed) { stoppedByUser_ = closed; }
    // Runs first in every frame's input phase (a window's events), before recorded tracks pose the rig.
    void SetInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }
    // Runs the frames up to a time instead of the simulated clock (a headset's frame loop).
    void SetFrameDriver(std::function<void(double until)> driver) { frameDriver_ = std::move(driver); }
    // Installs the frame-start hook that runs due steps; call before the first frame.
    void Install();
    // Runs frames until the scenario's end (or a quit); returns the failures.
    const std::vector<ScenarioFailure>& Run();
    const std::vector<ScenarioFailure>& failures() const { return failures_; }

    // What step kinds act through (StepKinds.cpp). Lookups throw std::invalid_argument naming what
    // is missing, which fails the step.
    Runtime& runtime() { return runtime_; }
    const LogWatch& log() const { return log_; }
    const ScreenshotSettings& screenshots() const { return screenshots_; }
    void Say(const std::string& text);
    // The step's note when it has one, else `what`.
    void Narrate(const ScenarioStep& step, const std::string& what);
    // A passed check: its note (or the check) and "ok".
    void NarrateCheck(const ScenarioStep& step, const std::string& what);
    void Fail(const ScenarioStep& step, std::string target, std::string expected, std::string actual);
    GameObject& RequireObject(const std::string& reference, std::string_view& typeName);
    Component& RequireComponent(const std::string& reference);
    GameObject& RightIndexTip();
    // Puts `object` back at its present local position once the clock reaches `at`.
    void RestoreLater(double at, GameObject& object);
    // Plays recorded poses onto `root` from this frame on (PoseTrack.h).
    void PlayTrack(GameObject& root, const Json& parts);

private:
    struct PendingRestore {
        double at;
        Ref<GameObject> finger;
        Vector3 localPosition;
    };
    void RunDueSteps();

    Runtime& runtime_;
    Scenario scenario_;
    const LogWatch& log_;
    std::ostream& out_;
    std::size_t next_ = 0;
    std::vector<PendingRestore> restores_;
    std::vector<ScenarioFailure> failures_;
    ScreenshotSettings screenshots_;
    const bool* stoppedByUser_ = nullptr;
    std::function<void()> inputPhase_;
    std::function<void(double)> frameDriver_;
    std::vector<PoseTrackPlayer> tracks_;
};

} // namespace tavrel
