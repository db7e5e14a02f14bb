#include "app/Scenario.h"

#include "app/sim/PoseTrack.h"
#include "app/sim/PressFace.h"
#include "platform/canvas/FingerTip.h"

#include "app/Screenshots.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

namespace tavrel {

namespace {

constexpr double kTimeEpsilon = 1e-9;
constexpr double kDefaultPokeHold = 0.2;
constexpr float kPokeApproach = 0.04f; // metres in front of a button's face a poke starts

const std::vector<std::string> kActions = {"call", "set",   "expect", "expect_log", "expect_no_log", "key",
                                           "axis", "focus", "poke",   "screenshot", "track"};

const std::string kMaxSecondsText = std::to_string(static_cast<long>(kMaxRunSeconds));

bool IsRunSeconds(const Json& value) {
    return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= kMaxRunSeconds;
}

// Keys each action may carry besides "at" and "note".
const std::vector<std::string>& AllowedKeys(const std::string& action) {
    static const std::map<std::string, std::vector<std::string>> kKeys = {
        {"call", {"method", "args"}},
        {"set", {"field", "value", "position", "rotation", "active"}},
        {"expect", {"field", "equals", "near", "tol", "active", "activeInHierarchy", "position", "rotation"}},
        {"expect_log", {}},
        {"expect_no_log", {}},
        {"key", {"held"}},
        {"axis", {"value"}},
        {"focus", {}},
        {"poke", {"hold"}},
        {"screenshot", {"camera", "size", "onRequest"}},
        {"track", {"parts"}},
        {"", {}},
    };
    return kKeys.at(action);
}

std::string StepAction(const Json& step) {
    for (auto& action : kActions)
        if (step.contains(action)) return action;
    return "";
}

void ValidateStep(const Json& step, const std::string& file, const std::string& pointer,
                  std::vector<LoadError>& errors) {
    auto error = [&](const std::string& where, const std::string& message) {
        errors.push_back({file, pointer + where, message});
    };
    if (!step.is_object()) return error("", "a step is an object");
    if (!IsRunSeconds(step.value("at", Json())))
        error("/at", "a step needs a time \"at\" in seconds (0 to " + kMaxSecondsText + ")");
    int actions = 0;
    for (auto& action : kActions)
        actions += step.contains(action) ? 1 : 0;
    if (actions > 1) error("", "a step does one thing: " + std::to_string(actions) + " actions given");
    const std::string action = StepAction(step);
    if (action.empty() && !step.contains("note"))
        error("", "a step needs one of call, set, expect, expect_log, expect_no_log, key, axis, focus, poke, "
                  "screenshot, track or note");
    const auto& allowed = AllowedKeys(action);
    for (auto& item : step.items()) {
        const std::string& key = item.key();
        if (key == "at" || key == "note" || key == action) continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            error("/" + key,
                  "'" + key + "' does not belong in a " + (action.empty() ? "note" : action) + " step");
    }
    if (step.contains("note") && !step["note"].is_string()) error("/note", "expected a string");
    if (action.empty()) return;
    const Json& value = step[action];
    if (action == "focus") {
        if (!value.is_boolean()) error("/focus", "expected true or false");
    } else if (action == "key") {
        if (!value.is_string() || ParseKeyCode(value.get<std::string>()) == KeyCode::None)
            error("/key", "expected a key name such as \"Escape\" or \"Alpha1\"");
        if (step.contains("held") && !step["held"].is_boolean()) error("/held", "expected true or false");
    } else if (action == "axis") {
        if (!value.is_string() || (value != "Horizontal" && value != "Vertical"))
            error("/axis", "expected \"Horizontal\" or \"Vertical\"");
        if (!step.contains("value") || !step["value"].is_number()) error("/value", "expected a number");
    } else if (action == "screenshot") {
        ValidateScreenshotStep(step, error);
    } else if (action == "expect_log" || action == "expect_no_log") {
        if (!value.is_string() || value.get<std::string>().empty())
            error("/" + action, "expected the text to look for");
    } else {
        if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
            error("/" + action, "expected a reference \"@Path/To/Object\" or \"@Path#Type\"");
        if (action == "track") ValidateTrackStep(step, file, pointer, errors);
        if (action == "call" && (!step.contains("method") || !step["method"].is_string()))
            error("/method", "a call needs a method name");
        if (action == "call" && step.contains("args") && !step["args"].is_array())
            error("/args", "expected an array");
        if (action == "poke" && step.contains("hold") && !IsRunSeconds(step["hold"]))
            error("/hold", "expected seconds (0 to " + kMaxSecondsText + ")");
        if (action == "set" && step.contains("field") != step.contains("value"))
            error("", "a field is set with both \"field\" and \"value\"");
        if (action == "expect" && step.contains("near") && !step["near"].is_number())
            error("/near", "expected a number");
        if (step.contains("tol") && (!step["tol"].is_number() || step["tol"].get<double>() < 0))
            error("/tol", "expected a tolerance (0 or more)");
        if (action == "expect" && step.contains("field") && !step.contains("equals") &&
            !step.contains("near"))
            error("", "a field expectation needs \"equals\" or \"near\"");
    }
}

std::string Seconds(double t) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << t << " s";
    return out.str();
}

// JSON as people read it: floats with at most four decimals (0.1429, not 0.14285714285714285).
std::string Compact(const Json& value) {
    if (value.is_number_float()) {
        std::ostringstream out;
        out << std::setprecision(4) << value.get<double>();
        return out.str();
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + Compact(value[i]);
        return out + "]";
    }
    return value.dump();
}

// Resolves references against the live scene for operation arguments and set values.
class LiveContext final : public ReadContext {
public:
    explicit LiveContext(Scene& scene) : scene_(scene) {}
    std::string errors;
    GameObject* ResolveObject(std::string_view path) override {
        std::string error;
        GameObject* found = ResolveObjectPath(scene_, nullptr, path, error);
        if (!found) Error(error);
        return found;
    }
    std::string ResolveAsset(std::string_view relative) override {
        Error("assets cannot be loaded by a scenario step (" + std::string(relative) + ")");
        return {};
    }

protected:
    void Report(const std::string& message) override {
        errors += (errors.empty() ? "" : "; ") + (pointer.empty() ? "" : pointer + ": ") + message;
    }

private:
    Scene& scene_;
};

bool NumbersNear(const Json& actual, const Json& expected, double tolerance) {
    if (actual.is_number() && expected.is_number())
        return std::abs(actual.get<double>() - expected.get<double>()) <= tolerance;
    if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!NumbersNear(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    return false;
}

bool ValuesEqual(const Json& actual, const Json& expected) {
    // Floats read back from single precision: 0.1f is not 0.1.
    if (actual.is_number() && expected.is_number()) return NumbersNear(actual, expected, 1e-6);
    if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!ValuesEqual(actual[i], expected[i])) return false;
        return true;
    }
    return actual == expected;
}

Vector3 ReadVector(const Json& value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        throw std::invalid_argument("expected [x, y, z], got " + Compact(value));
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

std::string FormatVector(const Vector3& v) {
    std::ostringstream out;
    out << std::setprecision(4) << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

} // namespace

double Scenario::EndTime() const {
    if (duration) return *duration;
    double last = 0;
    for (auto& step : steps) {
        double end = step["at"].get<double>();
        if (step.contains("poke")) end += step.value("hold", kDefaultPokeHold);
        if (step.contains("track"))
            end += static_cast<double>(TrackFrames(step)) / (fps > 0 ? fps : kDefaultFps);
        last = std::max(last, end);
    }
    return last + 1.0;
}

std::optional<Scenario> LoadScenarioText(std::string_view text, const std::string& file,
                                         std::vector<LoadError>& errors) {
    Json json;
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
            errors.push_back({file, "/duration", "expected seconds (0 to " + kMaxSecondsText + ")"});
        else
            scenario.duration = json["duration"].get<double>();
    }
    if (!json.contains("steps") || !json["steps"].is_array()) {
        errors.push_back({file, "/steps", "expected an array of steps"});
    } else {
        const Json& steps = json["steps"];
        for (std::size_t i = 0; i < steps.size(); ++i)
            ValidateStep(steps[i], file, "/steps/" + std::to_string(i), errors);
        if (errors.size() == before) {
            // Keep the file index for messages; steps at one time keep file order.
            for (std::size_t i = 0; i < steps.size(); ++i) {
                Json step = steps[i];
                step["__index"] = i + 1;
                scenario.steps.push_back(std::move(step));
            }
            std::stable_sort(scenario.steps.begin(), scenario.steps.end(), [](const Json& a, const Json& b) {
                return a["at"].get<double>() < b["at"].get<double>();
            });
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

std::vector<std::string> Scenario::LogTexts() const {
    std::vector<std::string> texts;
    for (auto& step : steps)
        for (const char* action : {"expect_log", "expect_no_log"})
            if (step.contains(action)) texts.push_back(step[action].get<std::string>());
    return texts;
}

ScenarioRunner::ScenarioRunner(Runtime& runtime, Scenario scenario, const LogWatch& log, std::ostream& out)
    : runtime_(runtime), scenario_(std::move(scenario)), log_(log), out_(out) {}

void ScenarioRunner::Install() {
    runtime_.SetFrameStartHook([this] { RunDueSteps(); });
    // Tracks pose the rig where a live input source would, so a replayed frame sees what the recorded one
    // did.
    runtime_.SetInputHook([this] {
        if (inputPhase_) inputPhase_();
        std::erase_if(tracks_, [](PoseTrackPlayer& track) { return !track.Advance(); });
    });
}

const std::vector<ScenarioFailure>& ScenarioRunner::Run() {
    Install();
    runtime_.RunFor(scenario_.EndTime());
    // A last frame's steps at exactly the end time still run.
    if (next_ < scenario_.steps.size() && !runtime_.quit()) runtime_.RunFrame();
    if (stoppedByUser_ && *stoppedByUser_) next_ = scenario_.steps.size();
    for (; next_ < scenario_.steps.size(); ++next_) {
        const Json& step = scenario_.steps[next_];
        Fail(step["__index"].get<std::size_t>(), step, "scenario",
             "the run to reach " + Seconds(step["at"].get<double>()),
             runtime_.quit() ? "the application quit at " + Seconds(runtime_.clock().time())
                             : "the run ended");
    }
    return failures_;
}

void ScenarioRunner::RunDueSteps() {
    const double now = runtime_.clock().time();
    for (auto it = restores_.begin(); it != restores_.end();) {
        if (it->at <= now + kTimeEpsilon) {
            if (GameObject* finger = it->finger.get())
                finger->transform().set_localPosition(it->localPosition);
            it = restores_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < scenario_.steps.size() &&
           scenario_.steps[next_]["at"].get<double>() <= now + kTimeEpsilon) {
        const Json& step = scenario_.steps[next_++];
        const std::size_t index = step["__index"].get<std::size_t>();
        try {
            RunStep(step, index);
        } catch (const std::exception& error) {
            const std::string action = StepAction(step);
            Fail(index, step, action.empty() ? "note" : step[action].dump(), "the step to run", error.what());
        }
    }
}

void ScenarioRunner::Say(const std::string& text) {
    out_ << "[" << std::setw(8) << Seconds(runtime_.clock().time()) << "] " << text << "\n";
}

void ScenarioRunner::Fail(std::size_t index, const Json& step, std::string target, std::string expected,
                          std::string actual) {
    ScenarioFailure failure{index, step["at"].get<double>(), std::move(target), std::move(expected),
                            std::move(actual)};
    out_ << failure.ToString() << "\n";
    failures_.push_back(std::move(failure));
}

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
    for (auto& component : object.components())
        if (component->TypeName() == typeName) return *component;
    throw std::invalid_argument(object.path() + " has no " + std::string(typeName));
}

void ScenarioRunner::Narrate(const Json& step, const std::string& what) {
    const std::string note = step.value("note", "");
    Say(note.empty() ? what : note);
}

void ScenarioRunner::NarrateCheck(const Json& step, const std::string& what) {
    // A note says what a person sees; the check itself stays on the line for whoever looks closer.
    const std::string note = step.value("note", "");
    Say(note.empty() ? "check " + what + ": ok" : note + ": ok  [" + what + "]");
}

void ScenarioRunner::RunStep(const Json& step, std::size_t index) {
    const std::string action = StepAction(step);
    if (action.empty()) return Say(step["note"].get<std::string>());
    const std::string subject = step[action].is_string() ? step[action].get<std::string>() : std::string();
    if (action == "call") return RunCall(step, subject);
    if (action == "set") return RunSet(step, subject);
    if (action == "expect") return RunExpect(step, index, subject);
    if (action == "expect_log" || action == "expect_no_log") {
        const bool found = log_.Seen(subject);
        if (found != (action == "expect_log"))
            return Fail(index, step, "log",
                        (found ? "no line containing \"" : "a line containing \"") + subject + "\"",
                        found ? "such a line was written" : "no such line");
        return NarrateCheck(step,
                            std::string("the log ") + (found ? "has" : "has no") + " \"" + subject + "\"");
    }
    if (action == "key") {
        if (step.contains("held")) {
            const bool held = step["held"].get<bool>();
            runtime_.input().SetKeyHeld(ParseKeyCode(subject), held);
            return Narrate(step, (held ? "hold " : "release ") + subject);
        }
        runtime_.input().PressKey(ParseKeyCode(subject));
        return Narrate(step, "press " + subject);
    }
    if (action == "track") {
        std::string_view typeName;
        tracks_.emplace_back(RequireObject(subject, typeName), step["parts"]);
        return Narrate(step, "play the recorded poses of " + subject.substr(1));
    }
    if (action == "axis") {
        runtime_.input().SetAxis(subject, step["value"].get<float>());
        return Narrate(step, "move the " + subject + " axis to " + Compact(step["value"]));
    }
    if (action == "focus") {
        const bool focus = step["focus"].get<bool>();
        Narrate(step, focus ? "the application gains focus" : "the application loses focus");
        return runtime_.SetFocus(focus);
    }
    if (action == "poke") return RunPoke(step, subject);
    if (action == "screenshot") return RunScreenshot(step);
}

void ScenarioRunner::RunScreenshot(const Json& step) {
    if (!ScreenshotStepRuns(step, screenshots_.folder.has_value())) return;
    Camera* camera = step.contains("camera")
                         ? dynamic_cast<Camera*>(&RequireComponent(step["camera"].get<std::string>()))
                         : Camera::main();
    if (step.contains("camera") && !camera)
        throw std::invalid_argument(step["camera"].get<std::string>() + " is not a Camera");
    const auto file = TakeScreenshot(step, runtime_.scene(), camera, screenshots_);
    Narrate(step, "screenshot " + file.string());
}

bool Scenario::NeedsGraphics(bool screenshotFolder) const {
    for (auto& step : steps)
        if (step.contains("screenshot") && ScreenshotStepRuns(step, screenshotFolder)) return true;
    return false;
}

void ScenarioRunner::RunCall(const Json& step, const std::string& target) {
    Component& component = RequireComponent(target);
    const auto method = step["method"].get<std::string>();
    const Json args = step.value("args", Json::array());
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    const MethodInfo* info = type ? type->FindMethod(method, args.size()) : nullptr;
    if (!info)
        throw std::invalid_argument(component.TypeName() + " has no operation " + method + " taking " +
                                    std::to_string(args.size()) + " argument(s)");
    LiveContext context(runtime_.scene());
    context.pointer = "/args";
    BoundCall call = info->bind(args, context);
    if (!call) throw std::invalid_argument(context.errors);
    const std::string shown = args.dump();
    Narrate(step, component.TypeName() + "." + method + "(" + shown.substr(1, shown.size() - 2) + ")");
    Guarded(&component, method, [&] { call(component); });
}

void ScenarioRunner::RunSet(const Json& step, const std::string& target) {
    if (step.contains("field")) {
        Component& component = RequireComponent(target);
        const auto field = step["field"].get<std::string>();
        LiveContext context(runtime_.scene());
        WriteFieldPath(component, field, step["value"], context);
        if (!context.errors.empty()) throw std::invalid_argument(context.errors);
        return Narrate(step, "set " + component.TypeName() + "." + field + " = " + Compact(step["value"]));
    }
    std::string_view typeName;
    GameObject& object = RequireObject(target, typeName);
    if (step.contains("position")) object.transform().set_position(ReadVector(step["position"]));
    if (step.contains("rotation"))
        object.transform().set_rotation(math::FromEuler(ReadVector(step["rotation"])));
    if (step.contains("active")) {
        if (!step["active"].is_boolean()) throw std::invalid_argument("active takes true or false");
        object.SetActive(step["active"].get<bool>());
    }
    Narrate(step,
            "move " + object.path() + (step.contains("position") ? " to " + Compact(step["position"]) : "") +
                (step.contains("active") ? std::string(step["active"].get<bool>() ? " (shown)" : " (hidden)")
                                         : ""));
}

void ScenarioRunner::RunExpect(const Json& step, std::size_t index, const std::string& target) {
    if (step.contains("field")) {
        Component& component = RequireComponent(target);
        const auto field = step["field"].get<std::string>();
        const Json actual = ReadFieldPath(component, field);
        const bool near = step.contains("near");
        const double tolerance = step.value("tol", 1e-4);
        const bool ok =
            near ? NumbersNear(actual, step["near"], tolerance) : ValuesEqual(actual, step["equals"]);
        const std::string expected =
            near ? Compact(step["near"]) + " ± " + Compact(tolerance) : Compact(step["equals"]);
        if (!ok) return Fail(index, step, target + " " + field, expected, actual.dump());
        return NarrateCheck(step, component.gameObject().path() + " " + component.TypeName() + "." + field +
                                      " is " + expected);
    }
    std::string_view typeName;
    GameObject& object = RequireObject(target, typeName);
    if (step.contains("active") || step.contains("activeInHierarchy")) {
        const bool inHierarchy = step.contains("activeInHierarchy");
        const Json& wanted = inHierarchy ? step["activeInHierarchy"] : step["active"];
        const bool actual = inHierarchy ? object.activeInHierarchy() : object.activeSelf();
        if (!wanted.is_boolean() || wanted.get<bool>() != actual)
            return Fail(index, step, target + (inHierarchy ? " activeInHierarchy" : " active"),
                        Compact(wanted), actual ? "true" : "false");
        NarrateCheck(step, object.path() + (actual ? " is shown" : " is hidden"));
    }
    if (step.contains("position")) {
        const Vector3 wanted = ReadVector(step["position"]);
        const Vector3 actual = object.transform().position();
        const double tolerance = step.value("tol", 0.001);
        if (glm::length(actual - wanted) > tolerance)
            return Fail(index, step, target + " position",
                        FormatVector(wanted) + " ± " + Compact(tolerance) + " m", FormatVector(actual));
        NarrateCheck(step, object.path() + " is at " + FormatVector(wanted));
    }
    if (step.contains("rotation")) {
        const Vector3 wanted = ReadVector(step["rotation"]);
        const Quaternion actual = object.transform().rotation();
        const double tolerance = step.value("tol", 0.5);
        const float angle = math::Angle(actual, math::FromEuler(wanted));
        if (angle > tolerance)
            return Fail(index, step, target + " rotation",
                        FormatVector(wanted) + " ± " + Compact(tolerance) + "°",
                        FormatVector(math::ToEuler(actual)) + " (" + std::to_string(angle) + "° away)");
        NarrateCheck(step, object.path() + " is turned to " + FormatVector(wanted));
    }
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

void ScenarioRunner::RunPoke(const Json& step, const std::string& target) {
    std::string_view typeName;
    GameObject& button = RequireObject(target, typeName);
    GameObject& finger = RightIndexTip();
    const double hold = step.value("hold", kDefaultPokeHold);
    restores_.push_back(
        {runtime_.clock().time() + hold, Ref<GameObject>(finger), finger.transform().localPosition()});
    finger.transform().set_position(button.transform().position());
    // A finger presses a button by coming at its face from in front of it.
    const std::optional<PokeFace> face = PressFaceOf(button);
    if (auto* tip = finger.GetComponent<FingerTip>(); tip && face)
        tip->SweepFrom(face->InFront(kPokeApproach));
    Narrate(step, "poke " + button.name());
}

} // namespace tavrel
