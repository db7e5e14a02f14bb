/*
 * Loads scenario JSON into a list of steps sorted by time and plays that list against a Runtime,
 * collecting failures. Loading returns a scenario only when it added no error. While playing, a
 * frame-start hook runs the steps that have come due and an input hook advances pose tracks. What
 * a step does lives in the callbacks of its kind, which get the runner back to narrate, fail or
 * look up objects. One cursor, next_, moves through the steps and stops at the first that is not
 * due, so the list must stay sorted.
 */
#include "app/Scenario.h"

#include "platform/core/Transform.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace tavrel {

namespace {

// Absorbs floating-point drift in frame times: a clock at 0.7999999999999999 counts as having
// reached a step at 0.8, which would otherwise slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;

std::string Seconds(double t) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << t << " s";
    return out.str();
}

} // namespace

// An explicit duration wins even when it cuts steps off. Otherwise the run lasts one second past
// the latest end of a step: a step at 4 s that extends 2 s gives 7, and no steps at all gives 1.
// All steps are examined because an early long one can end after the last to start.
double Scenario::EndTime() const {
    if (duration) return *duration;
    double last = 0;
    for (auto& step : steps) {
        double end = step.at;
        if (step.kind && step.kind->extent) end += step.kind->extent(step, fps > 0 ? fps : kDefaultFps);
        last = std::max(last, end);
    }
    return last + 1.0;
}

void Scenario::Insert(ScenarioStep step) {
    // The upper bound lies behind steps of equal time, so a picture inserted at 2.0 is taken after
    // the scenario's own steps at 2.0 have run. The binary search relies on the list being sorted
    // already.
    auto later = std::upper_bound(steps.begin(), steps.end(), step.at,
                                  [](double at, const ScenarioStep& other) { return at < other.at; });
    steps.insert(later, std::move(step));
}

std::optional<Scenario> LoadScenarioText(std::string_view text, const std::string& file,
                                         std::vector<LoadError>& errors) {
    Json json;
    // The caller's list may already hold errors, so success is judged by whether it grew here, not
    // by whether it is empty.
    const std::size_t before = errors.size();
    if (!ParseJsonDocument(text, file, json, errors)) return std::nullopt;
    if (!json.is_object()) {
        errors.push_back({file, "", "a scenario file is a JSON object"});
        return std::nullopt;
    }
    for (auto& item : json.items())
        if (item.key() != "format" && item.key() != "fps" && item.key() != "duration" &&
            item.key() != "steps")
            errors.push_back({file, "/" + item.key(), "unknown key '" + item.key() + "'"});
    // A missing format reads as null, which also differs from the expected text, so absent and
    // wrong values give the same error.
    if (json.value("format", Json()) != "tavrel-scenario/1")
        errors.push_back({file, "/format", "expected \"tavrel-scenario/1\""});
    Scenario scenario;
    scenario.file = file;
    if (json.contains("fps")) {
        if (!json["fps"].is_number() || !(json["fps"].get<double>() > 0) ||
            json["fps"].get<double>() > kMaxFps)
            errors.push_back({file, "/fps", "expected frames per second in (0, 1000]"});
        else
            scenario.fps = json["fps"].get<double>();
    }
    if (json.contains("duration")) {
        if (!IsRunSeconds(json["duration"]))
            errors.push_back({file, "/duration", "expected seconds (0 to " + kMaxRunSecondsText + ")"});
        else
            scenario.duration = json["duration"].get<double>();
    }
    if (!json.contains("steps") || !json["steps"].is_array()) {
        errors.push_back({file, "/steps", "expected an array of steps"});
    } else {
        const Json& steps = json["steps"];
        // Validation goes through every step before any is read, so one load reports the problems
        // of all of them.
        for (std::size_t i = 0; i < steps.size(); ++i)
            ValidateStep(steps[i], file, "/steps/" + std::to_string(i), errors);
        // ReadStep sees only steps that passed validation. Their numbers come from the place in
        // the file, before sorting, so a failure message points to the step as written.
        if (errors.size() == before) {
            // Steps at one time keep file order.
            for (std::size_t i = 0; i < steps.size(); ++i)
                scenario.steps.push_back(ReadStep(steps[i], i + 1));
            std::stable_sort(scenario.steps.begin(), scenario.steps.end(),
                             [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
        }
    }
    if (errors.size() != before) return std::nullopt;
    return scenario;
}

std::optional<Scenario> LoadScenarioFile(const std::filesystem::path& file, std::vector<LoadError>& errors,
                                         std::uint64_t maxFileBytes) {
    std::string text;
    if (!ReadInputDocument(file, maxFileBytes, text, errors)) return std::nullopt;
    return LoadScenarioText(text, file.string(), errors);
}

std::string ScenarioFailure::ToString() const {
    return "FAIL step " + std::to_string(step) + " at " + Seconds(at) + ": " + target + ": expected " +
           expected + ", actual " + actual;
}

// The log watch is built from these texts before the run, so a kind that checks the log must set
// watchesLog or its text is not looked for.
std::vector<std::string> Scenario::LogTexts() const {
    std::vector<std::string> texts;
    for (auto& step : steps)
        if (step.kind && step.kind->watchesLog) texts.push_back(step.SubjectText());
    return texts;
}

std::string RefuseUntrackableSteps(const Scenario& scenario) {
    for (const ScenarioStep& step : scenario.steps)
        if (step.kind && step.kind->movesHands)
            return scenario.file + ": step " + std::to_string(step.number) + " (" + step.kind->name +
                   ") cannot run with --xr: the headset's tracking moves the hands";
    return {};
}

ScenarioRunner::ScenarioRunner(Runtime& runtime, Scenario scenario, const LogWatch& log, std::ostream& out)
    : runtime_(runtime), scenario_(std::move(scenario)), log_(log), out_(out) {}

void ScenarioRunner::Install() {
    runtime_.SetFrameStartHook([this] { RunDueSteps(); });
    // Tracks pose the rig where a live input source would, so a replayed frame sees what the recorded one
    // did.
    runtime_.SetInputHook([this] {
        // The outside input goes first, so a playing track has the last word on the pose in that
        // frame. A track whose Advance returns false is dropped at once.
        if (inputPhase_) inputPhase_();
        std::erase_if(tracks_, [](PoseTrackPlayer& track) { return !track.Advance(); });
    });
}

const std::vector<ScenarioFailure>& ScenarioRunner::Run() {
    Install();
    if (frameDriver_) {
        frameDriver_(scenario_.EndTime());
    } else {
        const double end = scenario_.EndTime();
        runtime_.RunFor(end);
        // The whole frames of RunFor may stop short of the end time by a fraction of a frame; the
        // steps due up to the end (a picture at exactly that moment, say) still run.
        while (next_ < scenario_.steps.size() && !runtime_.quit() &&
               scenario_.steps[next_].at <= end + kTimeEpsilon)
            runtime_.RunFrame();
    }
    // A run the user ended is not a failure: moving the cursor to the end leaves nothing for the
    // loop below to report.
    if (stoppedByUser_ && *stoppedByUser_) next_ = scenario_.steps.size();
    // Steps never reached count as failures, so a run that quits early cannot pass. With a
    // duration of 5, a step at 8 fails here.
    for (; next_ < scenario_.steps.size(); ++next_) {
        const ScenarioStep& step = scenario_.steps[next_];
        Fail(step, "scenario", "the run to reach " + Seconds(step.at),
             runtime_.quit() ? "the application quit at " + Seconds(runtime_.clock().time())
                             : "the run ended");
    }
    return failures_;
}

void ScenarioRunner::RunDueSteps() {
    const double now = runtime_.clock().time();
    // Restores go before the steps, so a step due at the same moment finds the finger back in
    // place and does not save a displaced position as the one to return to.
    for (auto it = restores_.begin(); it != restores_.end();) {
        if (it->at <= now + kTimeEpsilon) {
            if (GameObject* finger = it->finger.get())
                finger->transform().set_localPosition(it->localPosition);
            it = restores_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < scenario_.steps.size() && scenario_.steps[next_].at <= now + kTimeEpsilon) {
        // The cursor moves on before the step runs, so a step that throws is recorded once and not
        // tried again next frame. Several steps can fall due in one frame: at 60 fps, 1.001 and
        // 1.010 both run at about 1.017.
        const ScenarioStep& step = scenario_.steps[next_++];
        try {
            if (step.kind)
                step.kind->run(*this, step);
            else
                Say(step.note);
        } catch (const std::exception& error) {
            Fail(step, step.kind ? step.subject().dump() : "note", "the step to run", error.what());
        }
    }
}

void ScenarioRunner::Say(const std::string& text) {
    out_ << "[" << std::setw(8) << Seconds(runtime_.clock().time()) << "] " << text << "\n";
}

void ScenarioRunner::Fail(const ScenarioStep& step, std::string target, std::string expected,
                          std::string actual) {
    ScenarioFailure failure{step.number, step.at, std::move(target), std::move(expected), std::move(actual)};
    out_ << failure.ToString() << "\n";
    failures_.push_back(std::move(failure));
}

// Throws when the reference is malformed or resolves to nothing; RunDueSteps turns that into a
// failure of the step. An empty typeName means the reference named no component.
GameObject& ScenarioRunner::RequireObject(const std::string& reference, std::string_view& typeName) {
    std::string_view path;
    if (!SplitReference(reference, path, typeName))
        throw std::invalid_argument("not a reference: " + reference);
    std::string error;
    GameObject* object = ResolveObjectPath(runtime_.scene(), nullptr, path, error);
    if (!object) throw std::invalid_argument(error);
    return *object;
}

Component& ScenarioRunner::RequireComponent(const std::string& reference) {
    std::string_view typeName;
    GameObject& object = RequireObject(reference, typeName);
    if (typeName.empty()) throw std::invalid_argument(reference + " names no component (add #Type)");
    // The type name must match exactly, and the first match wins when an object has several of
    // that type.
    for (auto& component : object.components())
        if (component->TypeName() == typeName) return *component;
    throw std::invalid_argument(object.path() + " has no " + std::string(typeName));
}

void ScenarioRunner::Narrate(const ScenarioStep& step, const std::string& what) {
    Say(step.note.empty() ? what : step.note);
}

void ScenarioRunner::NarrateCheck(const ScenarioStep& step, const std::string& what) {
    // A note says what a person sees; the check itself stays on the line for whoever looks closer.
    Say(step.note.empty() ? "check " + what + ": ok" : step.note + ": ok  [" + what + "]");
}

// Saves the position at the time of the call, so call it before moving the object.
void ScenarioRunner::RestoreLater(double at, GameObject& object) {
    restores_.push_back({at, Ref<GameObject>(object), object.transform().localPosition()});
}

void ScenarioRunner::PlayTrack(GameObject& root, const Json& parts) {
    tracks_.emplace_back(root, parts);
}

// One drawing step is enough, and the answer can depend on whether a screenshot folder was given.
bool Scenario::NeedsGraphics(bool screenshotFolder) const {
    for (auto& step : steps)
        if (step.kind && step.kind->draws && step.kind->draws(step, screenshotFolder)) return true;
    return false;
}

GameObject& ScenarioRunner::RightIndexTip() {
    // Tagged for UI touches, by name otherwise.
    for (auto& root : runtime_.scene().roots()) {
        std::vector<Transform*> all;
        root->GetComponentsInChildren<Transform>(all, true);
        for (Transform* t : all)
            if (t->gameObject().CompareTag("UITouchCollider")) return t->gameObject();
    }
    if (GameObject* finger = runtime_.scene().FindByName("Finger2", true)) return *finger;
    throw std::invalid_argument("the scene has no right index fingertip (tag UITouchCollider or Finger2)");
}

} // namespace tavrel
