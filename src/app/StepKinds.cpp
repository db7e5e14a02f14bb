/*
 * Defines what a scenario step may be and do through one table, kStepKinds, whose rows pair a
 * step's key with a validator, a run function and optional traits. ValidateStep gathers errors
 * from the JSON before any run, ReadStep then ties the step to its row, and the row's run function
 * acts on the scene through ScenarioRunner. Run functions lean on that order and read many keys
 * without testing their types again. A check that does not hold is recorded with runner.Fail,
 * while a step that cannot act at all throws std::invalid_argument.
 */
#include "app/StepKinds.h"

#include "app/Scenario.h"
#include "app/Screenshots.h"
#include "app/UiLint.h"
#include "app/sim/PoseTrack.h"
#include "app/sim/PressFace.h"
#include "platform/canvas/FingerTip.h"
#include "platform/canvas/UIRect.h"
#include "platform/canvas/UiInspection.h"
#include "platform/core/ErrorGuard.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace tavrel {

namespace {

// Seconds. RunPoke and PokeExtent both fall back on it, so the time a poke holds the finger and
// the length it reports stay the same.
constexpr double kDefaultPokeHold = 0.2;
constexpr float kPokeApproach = 0.04f; // metres in front of a button's face a poke comes from

// JSON as people read it: floats with at most four decimals (0.1429, not 0.14285714285714285).
std::string Compact(const Json& value) {
    if (value.is_number_float()) {
        std::ostringstream out;
        // Without std::fixed, setprecision counts significant digits: 0.142857 prints as 0.1429
        // and 12.3456 as 12.35. This is for messages only; comparisons use the full value.
        out << std::setprecision(4) << value.get<double>();
        return out.str();
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + Compact(value[i]);
        return out + "]";
    }
    // Integers keep all their digits here, and strings keep their quotes.
    return value.dump();
}

// Resolves references against the live scene for operation arguments and set values.
class LiveContext final : public ReadContext {
public:
    explicit LiveContext(Scene& scene) : scene_(scene) {}
    std::string errors;
    // A path that does not resolve is reported and gives null instead of throwing, so several bad
    // references can be gathered into one message.
    GameObject* ResolveObject(std::string_view path) override {
        std::string error;
        GameObject* found = ResolveObjectPath(scene_, nullptr, path, error);
        if (!found) Error(error);
        return found;
    }
    // Refuses every asset path. The empty string is only a placeholder result, and the reported
    // error is what makes the step fail.
    std::string ResolveAsset(std::string_view relative) override {
        Error("assets cannot be loaded by a scenario step (" + std::string(relative) + ")");
        return {};
    }

protected:
    // Joins messages with "; " and puts the JSON pointer in front when there is one, as in "/args:
    // message". Nothing is thrown here, so whoever uses the context has to look at the outcome.
    void Report(const std::string& message) override {
        errors += (errors.empty() ? "" : "; ") + (pointer.empty() ? "" : pointer + ": ") + message;
    }

private:
    // Not owned; the scene must outlive the context. RunCall and RunSet keep their contexts as
    // locals for one step.
    Scene& scene_;
};

// The tolerance applies to each number by itself and includes its limit. With a tolerance of 0.1,
// [1.05, 2.2] is not near [1, 2], because the second pair differs by 0.2. Arrays of different
// lengths, and values that are neither numbers nor arrays, are never near.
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

// Arrays are walked so that the numbers inside them get the same small tolerance; strings,
// booleans and objects must match exactly. An integer and a float of the same value are equal, so
// 1 matches 1.0.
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

// ValidateSet and ValidateExpect do not look at the shape of positions and rotations, so a
// malformed vector is found here, when the step runs.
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

// The subject of call, set, expect, poke and track steps.
void ValidateReference(const StepCheck& check, const std::string& kind) {
    const Json& value = check.step[kind];
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
        check.Error("/" + kind, "expected a reference \"@Path/To/Object\" or \"@Path#Type\"");
}

// --- call: an operation of a component, with arguments checked against its signature.

void ValidateCall(const StepCheck& check) {
    ValidateReference(check, "call");
    if (!check.step.contains("method") || !check.step["method"].is_string())
        check.Error("/method", "a call needs a method name");
    if (check.step.contains("args") && !check.step["args"].is_array())
        check.Error("/args", "expected an array");
    // A call that names its type is checked against what the type offers, so a file that calls
    // something no scene author may bind fails before any run.
    const Json& target = check.step["call"];
    // Stops quietly, because a missing or mistyped part has already been reported above and the
    // lookups below need both texts.
    if (!target.is_string() || !check.step.contains("method") || !check.step["method"].is_string()) return;
    const std::string text = target.get<std::string>();
    const auto hash = text.find('#');
    // A reference without a type says too little to check before a run. RunCall looks the
    // operation up again on the component it finds.
    if (hash == std::string::npos) return;
    // For "@Door#Lock" the type looked up is "Lock", the text after the first '#'.
    const TypeInfo* type = Registry::Instance().Find(text.substr(hash + 1));
    if (!type) return check.Error("/call", "no component type " + text.substr(hash + 1));
    const std::string method = check.step["method"].get<std::string>();
    // Missing arguments count as none, which matches the empty array RunCall uses by default.
    // Operations are found by name and number of arguments together.
    const std::size_t count =
        check.step.contains("args") && check.step["args"].is_array() ? check.step["args"].size() : 0;
    if (!type->FindMethod(method, count))
        check.Error("/method", type->name + " has no operation " + method + " taking " +
                                   std::to_string(count) + " argument(s)");
}

void RunCall(ScenarioRunner& runner, const ScenarioStep& step) {
    Component& component = runner.RequireComponent(step.SubjectText());
    const auto method = step.json["method"].get<std::string>();
    const Json args = step.Value("args", Json::array());
    // typeid of a polymorphic reference gives the type of the actual object, so the operation is
    // sought on the concrete component type and not on Component. An unregistered type ends in the
    // same message as an unknown operation.
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    const MethodInfo* info = type ? type->FindMethod(method, args.size()) : nullptr;
    if (!info)
        throw std::invalid_argument(component.TypeName() + " has no operation " + method + " taking " +
                                    std::to_string(args.size()) + " argument(s)");
    LiveContext context(runner.runtime().scene());
    context.pointer = "/args";
    // Arguments are converted before anything is narrated or called. An empty result means that
    // they did not fit, and the reasons are in the context.
    BoundCall call = info->bind(args, context);
    if (!call) throw std::invalid_argument(context.errors);
    // dump() writes the array with its brackets, and the substr below cuts them off: "[1,2]" has
    // five characters, so three are kept from index 1, giving "1,2". An empty array "[]" gives "".
    const std::string shown = args.dump();
    // Narrated ahead of the call, so the line is already out when the operation begins.
    runner.Narrate(step, component.TypeName() + "." + method + "(" + shown.substr(1, shown.size() - 2) + ")");
    Guarded(&component, method, [&] { call(component); });
}

// --- set: a field of a component, or an object's pose and visibility.

void ValidateSet(const StepCheck& check) {
    ValidateReference(check, "set");
    // The inequality is true when exactly one of the two is present. Both together set a field;
    // neither leaves a step that sets pose or visibility.
    if (check.step.contains("field") != check.step.contains("value"))
        check.Error("", "a field is set with both \"field\" and \"value\"");
}

void RunSet(ScenarioRunner& runner, const ScenarioStep& step) {
    const Json& json = step.json;
    // A step with a field ends inside this branch; position, rotation and active are read only for
    // steps without one.
    if (json.contains("field")) {
        Component& component = runner.RequireComponent(step.SubjectText());
        const auto field = json["field"].get<std::string>();
        LiveContext context(runner.runtime().scene());
        WriteFieldPath(component, field, json["value"], context);
        // Problems with the value are collected in the context, so they must be turned into an
        // exception here or the step would be narrated as done.
        if (!context.errors.empty()) throw std::invalid_argument(context.errors);
        return runner.Narrate(step,
                              "set " + component.TypeName() + "." + field + " = " + Compact(json["value"]));
    }
    std::string_view typeName;
    GameObject& object = runner.RequireObject(step.SubjectText(), typeName);
    // Each key is optional and they are applied in this order. A bad later key throws after the
    // earlier ones have taken effect.
    if (json.contains("position")) object.transform().set_position(ReadVector(json["position"]));
    if (json.contains("rotation"))
        object.transform().set_rotation(math::FromEuler(ReadVector(json["rotation"])));
    if (json.contains("active")) {
        if (!json["active"].is_boolean()) throw std::invalid_argument("active takes true or false");
        object.SetActive(json["active"].get<bool>());
    }
    // Reading active as a bool cannot throw here, since its type was tested above. A step with
    // position [0, 1, 2] and active true reads "move <path> to [0, 1, 2] (shown)"; a rotation is
    // not mentioned.
    runner.Narrate(step, "move " + object.path() +
                             (json.contains("position") ? " to " + Compact(json["position"]) : "") +
                             (json.contains("active")
                                  ? std::string(json["active"].get<bool>() ? " (shown)" : " (hidden)")
                                  : ""));
}

// --- expect: a field's value, or an object's visibility, position and turn.

void ValidateExpect(const StepCheck& check) {
    const Json& step = check.step;
    ValidateReference(check, "expect");
    if (step.contains("near") && !step["near"].is_number()) check.Error("/near", "expected a number");
    if (step.contains("tol") && (!step["tol"].is_number() || step["tol"].get<double>() < 0))
        check.Error("/tol", "expected a tolerance (0 or more)");
    // Without this test RunExpect would look up "equals" in a step that does not have it.
    if (step.contains("field") && !step.contains("equals") && !step.contains("near"))
        check.Error("", "a field expectation needs \"equals\" or \"near\"");
}

void RunExpect(ScenarioRunner& runner, const ScenarioStep& step) {
    const Json& json = step.json;
    const std::string target = step.SubjectText();
    if (json.contains("field")) {
        Component& component = runner.RequireComponent(target);
        const auto field = json["field"].get<std::string>();
        const Json actual = ReadFieldPath(component, field);
        // "near" takes precedence over "equals" when both are given, and "tol" has an effect only
        // with it. The default tolerance depends on what is compared: 1e-4 for a field, 0.001 for
        // a position, 0.5 degrees for a rotation.
        const bool near = json.contains("near");
        const double tolerance = step.Value("tol", 1e-4);
        const bool ok =
            near ? NumbersNear(actual, json["near"], tolerance) : ValuesEqual(actual, json["equals"]);
        const std::string expected =
            near ? Compact(json["near"]) + " ± " + Compact(tolerance) : Compact(json["equals"]);
        // The actual value is written with all its digits while the expected one is shortened, so
        // a small difference is still visible in the failure.
        if (!ok) return runner.Fail(step, target + " " + field, expected, actual.dump());
        return runner.NarrateCheck(step, component.gameObject().path() + " " + component.TypeName() + "." +
                                             field + " is " + expected);
    }
    std::string_view typeName;
    GameObject& object = runner.RequireObject(target, typeName);
    // Visibility, position and rotation can be checked by one step. Each that holds is narrated,
    // and the first that does not ends the step.
    if (json.contains("active") || json.contains("activeInHierarchy")) {
        const bool inHierarchy = json.contains("activeInHierarchy");
        const Json& wanted = inHierarchy ? json["activeInHierarchy"] : json["active"];
        const bool actual = inHierarchy ? object.activeInHierarchy() : object.activeSelf();
        // A value that is not a boolean counts as a failed check and does not throw.
        if (!wanted.is_boolean() || wanted.get<bool>() != actual)
            return runner.Fail(step, target + (inHierarchy ? " activeInHierarchy" : " active"),
                               Compact(wanted), actual ? "true" : "false");
        runner.NarrateCheck(step, object.path() + (actual ? " is shown" : " is hidden"));
    }
    if (json.contains("position")) {
        const Vector3 wanted = ReadVector(json["position"]);
        const Vector3 actual = object.transform().position();
        const double tolerance = step.Value("tol", 0.001);
        // The tolerance is a straight-line distance, not a limit per axis. Being off by 0.0008 in
        // both x and y gives about 0.00113, which fails the default of 0.001.
        if (glm::length(actual - wanted) > tolerance)
            return runner.Fail(step, target + " position",
                               FormatVector(wanted) + " ± " + Compact(tolerance) + " m",
                               FormatVector(actual));
        runner.NarrateCheck(step, object.path() + " is at " + FormatVector(wanted));
    }
    if (json.contains("rotation")) {
        const Vector3 wanted = ReadVector(json["rotation"]);
        const Quaternion actual = object.transform().rotation();
        const double tolerance = step.Value("tol", 0.5);
        // Compares the two rotations by the single angle between them, since different Euler
        // angles can describe the same rotation.
        const float angle = math::Angle(actual, math::FromEuler(wanted));
        if (angle > tolerance)
            return runner.Fail(
                step, target + " rotation", FormatVector(wanted) + " ± " + Compact(tolerance) + "°",
                FormatVector(math::ToEuler(actual)) + " (" + std::to_string(angle) + "° away)");
        runner.NarrateCheck(step, object.path() + " is turned to " + FormatVector(wanted));
    }
}

// --- expect_log, expect_no_log: whether the log has had a line containing a text.

void ValidateLogText(const StepCheck& check, const std::string& kind) {
    const Json& value = check.step[kind];
    // An empty text is refused because every line contains it, so it would tell nothing about the
    // log.
    if (!value.is_string() || value.get<std::string>().empty())
        check.Error("/" + kind, "expected the text to look for");
}

void RunLogCheck(ScenarioRunner& runner, const ScenarioStep& step, bool wanted) {
    const std::string text = step.SubjectText();
    // Looks at the log up to the moment the step runs. An expect_no_log step therefore says
    // nothing about lines written later, and its time matters.
    const bool found = runner.log().Seen(text);
    if (found != wanted)
        return runner.Fail(step, "log",
                           (found ? "no line containing \"" : "a line containing \"") + text + "\"",
                           found ? "such a line was written" : "no such line");
    runner.NarrateCheck(step, std::string("the log ") + (found ? "has" : "has no") + " \"" + text + "\"");
}

// --- key: a press, or a key held down or let go.

void ValidateKey(const StepCheck& check) {
    const Json& value = check.step["key"];
    // ParseKeyCode answers None for a name it does not know, so that value stands for a bad name
    // here and RunKey can parse without checking.
    if (!value.is_string() || ParseKeyCode(value.get<std::string>()) == KeyCode::None)
        check.Error("/key", "expected a key name such as \"Escape\" or \"Alpha1\"");
    if (check.step.contains("held") && !check.step["held"].is_boolean())
        check.Error("/held", "expected true or false");
}

void RunKey(ScenarioRunner& runner, const ScenarioStep& step) {
    const std::string key = step.SubjectText();
    // Presence of "held" chooses the form: with it the key's state is set, and letting go takes
    // another step with false; without it the key is pressed once.
    if (step.json.contains("held")) {
        const bool held = step.json["held"].get<bool>();
        runner.runtime().input().SetKeyHeld(ParseKeyCode(key), held);
        return runner.Narrate(step, (held ? "hold " : "release ") + key);
    }
    runner.runtime().input().PressKey(ParseKeyCode(key));
    runner.Narrate(step, "press " + key);
}

// --- axis: a movement axis set to a value.

void ValidateAxis(const StepCheck& check) {
    const Json& value = check.step["axis"];
    // The type is tested first so that the comparisons with the two axis names concern a string.
    if (!value.is_string() || (value != "Horizontal" && value != "Vertical"))
        check.Error("/axis", "expected \"Horizontal\" or \"Vertical\"");
    if (!check.step.contains("value") || !check.step["value"].is_number())
        check.Error("/value", "expected a number");
}

void RunAxis(ScenarioRunner& runner, const ScenarioStep& step) {
    const std::string axis = step.SubjectText();
    runner.runtime().input().SetAxis(axis, step.json["value"].get<float>());
    runner.Narrate(step, "move the " + axis + " axis to " + Compact(step.json["value"]));
}

// --- focus: the application gains or loses the input focus.

void ValidateFocus(const StepCheck& check) {
    if (!check.step["focus"].is_boolean()) check.Error("/focus", "expected true or false");
}

void RunFocus(ScenarioRunner& runner, const ScenarioStep& step) {
    // Reads the JSON value directly, because SubjectText() gives an empty string for a boolean.
    const bool focus = step.subject().get<bool>();
    runner.Narrate(step, focus ? "the application gains focus" : "the application loses focus");
    runner.runtime().SetFocus(focus);
}

// --- poke: the right index fingertip put on a button for a while, coming at its face.

void ValidatePoke(const StepCheck& check) {
    ValidateReference(check, "poke");
    if (check.step.contains("hold") && !IsRunSeconds(check.step["hold"]))
        check.Error("/hold", "expected seconds (0 to " + kMaxRunSecondsText + ")");
}

void RunPoke(ScenarioRunner& runner, const ScenarioStep& step) {
    std::string_view typeName;
    GameObject& button = runner.RequireObject(step.SubjectText(), typeName);
    GameObject& finger = runner.RightIndexTip();
    const double hold = step.Value("hold", kDefaultPokeHold);
    // Has to come before the finger is moved: RestoreLater notes the present local position, which
    // after the move would be the one at the button. With the clock at 3.0 and a hold of 0.2, the
    // finger is due back at 3.2.
    runner.RestoreLater(runner.runtime().clock().time() + hold, finger);
    finger.transform().set_position(button.transform().position());
    // A finger presses a button by coming at its face from in front of it.
    const std::optional<PokeFace> face = PressFaceOf(button);
    // Without a FingerTip, or for an object with no press face, the finger is still put at the
    // position but no approach is set up.
    if (auto* tip = finger.GetComponent<FingerTip>(); tip && face)
        tip->SweepFrom(face->InFront(kPokeApproach));
    runner.Narrate(step, "poke " + button.name());
}

// The seconds a poke goes on after its start. The frame rate plays no part, unlike in TrackExtent.
double PokeExtent(const ScenarioStep& step, double) {
    return step.Value("hold", kDefaultPokeHold);
}

// --- look: the head turned so that an object is in the middle of the view.

void ValidateLook(const StepCheck& check) {
    ValidateReference(check, "look");
}

void RunLook(ScenarioRunner& runner, const ScenarioStep& step) {
    std::string_view typeName;
    GameObject& object = runner.RequireObject(step.SubjectText(), typeName);
    Camera* camera = Camera::main();
    if (!camera) throw std::invalid_argument("the scene has no main camera to turn");
    Transform& head = camera->transform();
    Vector3 centre = object.transform().position();
    // A UI element's position need not be the middle of its rectangle, so the centre is worked out
    // from the corners. With min (-100, 0), max (100, 40) and scale 1 it is (0, 20) in local
    // space, which TransformPoint then carries out of it.
    if (const UIRect* rect = object.GetComponent<UIRect>()) {
        const float scale = LabelScales(object).rect;
        centre = object.transform().TransformPoint(Vector3(0.5f * (rect->min() + rect->max()) * scale, 0));
    }
    const Vector3 toward = centre - head.position();
    // Normalising a vector of length zero would give no usable direction, so the step fails before
    // the head is turned.
    if (glm::length(toward) < 1e-6f)
        throw std::invalid_argument(step.SubjectText() + " is at the eyes: nowhere to look");
    // Yaw and pitch only: the head stays level. It keeps the pose until something turns it again.
    head.set_rotation(math::LookRotation(glm::normalize(toward)));
    runner.Narrate(step, "look at " + object.path());
}

// --- lint_ui: what LintUi finds in the main camera's view, each a failure.

void ValidateLintUi(const StepCheck& check) {
    // Anything but the literal true is refused, false included, as the step has no off state.
    if (check.step["lint_ui"] != true) check.Error("/lint_ui", "expected true");
    if (check.step.contains("size") && !IsShotSize(check.step["size"]))
        check.Error("/size", "expected [width, height] in pixels, each 1 to " + std::to_string(kMaxShotSide));
}

void RunLintUi(ScenarioRunner& runner, const ScenarioStep& step) {
    Camera* camera = Camera::main();
    if (!camera) throw std::invalid_argument("the scene has no main camera to look through");
    int width = kLintWidth, height = kLintHeight;
    if (step.json.contains("size")) {
        // IsShotSize has already limited both sides to 1 to kMaxShotSide, so they fit an int.
        width = step.json["size"][0].get<int>();
        height = step.json["size"][1].get<int>();
    }
    const auto problems = LintUi(runner.runtime().scene(), *camera, width, height);
    // One step can add several failures, one for each problem, all under the same step. The
    // passing line appears only when there are none.
    for (const UiProblem& problem : problems)
        runner.Fail(step, problem.path, kLintExpectation, problem.problem);
    if (problems.empty()) runner.NarrateCheck(step, "the labels in view");
}

// --- screenshot: the view of a camera written to a PNG file (Screenshots.h).

void ValidateShot(const StepCheck& check) {
    // Adapts the callback form of Screenshots.h to StepCheck. The capture by reference relies on
    // the callback being used only during this call.
    ValidateScreenshotStep(check.step, [&](const std::string& where, const std::string& message) {
        check.Error(where, message);
    });
}

void RunShot(ScenarioRunner& runner, const ScenarioStep& step) {
    const ScreenshotSettings& settings = runner.screenshots();
    // A step left out this way is neither narrated nor failed.
    if (!ScreenshotStepRuns(step.json, settings.folder.has_value())) return;
    const Json& json = step.json;
    // An eye's picture is the headset's; the camera is only looked up for the others.
    Camera* camera = json.contains("eye") ? nullptr
                     : json.contains("camera")
                         ? dynamic_cast<Camera*>(&runner.RequireComponent(json["camera"].get<std::string>()))
                         : Camera::main();
    // The validator rejects an eye together with a camera, so a null here means that the component
    // found is of another type. A scene without a main camera is left for TakeScreenshot to
    // report.
    if (json.contains("camera") && !camera)
        throw std::invalid_argument(json["camera"].get<std::string>() + " is not a Camera");
    const auto file = TakeScreenshot(json, runner.runtime().scene(), camera, settings);
    runner.Narrate(step, "screenshot " + file.string());
}

// Applies the same test as RunShot, so the answer to whether a step will draw agrees with what
// happens when it runs.
bool ShotDraws(const ScenarioStep& step, bool screenshotFolder) {
    return ScreenshotStepRuns(step.json, screenshotFolder);
}

// --- track: recorded poses played onto a rig (PoseTrack.h).

void ValidateTrack(const StepCheck& check) {
    ValidateReference(check, "track");
    // Adds the checks on the recorded data to the same error list, under the same file and
    // pointer.
    ValidateTrackStep(check.step, check.file, check.pointer, check.errors);
}

void RunTrack(ScenarioRunner& runner, const ScenarioStep& step) {
    const std::string rig = step.SubjectText();
    std::string_view typeName;
    runner.PlayTrack(runner.RequireObject(rig, typeName), step.json["parts"]);
    // substr(1) drops the leading '@', which ValidateReference has made certain is there: "@Rig"
    // is shown as "Rig".
    runner.Narrate(step, "play the recorded poses of " + rig.substr(1));
}

double TrackExtent(const ScenarioStep& step, double fps) {
    // The length in seconds follows from the frame rate: 144 frames at 72 frames per second last 2
    // seconds. The rate must be the one in use, since a Scenario::fps of 0 means not given and
    // cannot be divided by.
    return static_cast<double>(TrackFrames(step.json)) / fps;
}

// A kind's name is the key that marks a step as being of that kind, so it must not also serve as
// an extra key of another kind: such a step would count as two actions. Extra keys must be listed
// here or ValidateStep refuses them. A new kind needs a row here, and its validator should cover
// whatever its run function reads unchecked.
const std::vector<StepKind> kStepKinds = {
    {.name = "call", .keys = {"method", "args"}, .validate = ValidateCall, .run = RunCall},
    {.name = "set",
     .keys = {"field", "value", "position", "rotation", "active"},
     .validate = ValidateSet,
     .run = RunSet},
    {.name = "expect",
     .keys = {"field", "equals", "near", "tol", "active", "activeInHierarchy", "position", "rotation"},
     .validate = ValidateExpect,
     .run = RunExpect},
    {.name = "expect_log",
     .keys = {},
     .validate = [](const StepCheck& check) { ValidateLogText(check, "expect_log"); },
     .run = [](ScenarioRunner& runner, const ScenarioStep& step) { RunLogCheck(runner, step, true); },
     .watchesLog = true},
    {.name = "expect_no_log",
     .keys = {},
     .validate = [](const StepCheck& check) { ValidateLogText(check, "expect_no_log"); },
     .run = [](ScenarioRunner& runner, const ScenarioStep& step) { RunLogCheck(runner, step, false); },
     .watchesLog = true},
    {.name = "key", .keys = {"held"}, .validate = ValidateKey, .run = RunKey},
    {.name = "axis", .keys = {"value"}, .validate = ValidateAxis, .run = RunAxis},
    {.name = "focus", .keys = {}, .validate = ValidateFocus, .run = RunFocus},
    {.name = "poke",
     .keys = {"hold"},
     .validate = ValidatePoke,
     .run = RunPoke,
     .extent = PokeExtent,
     .movesHands = true},
    {.name = "screenshot",
     .keys = {"camera", "size", "onRequest", "eye"},
     .validate = ValidateShot,
     .run = RunShot,
     .draws = ShotDraws},
    {.name = "track",
     .keys = {"parts"},
     .validate = ValidateTrack,
     .run = RunTrack,
     .extent = TrackExtent,
     .movesHands = true},
    {.name = "look", .keys = {}, .validate = ValidateLook, .run = RunLook},
    {.name = "lint_ui", .keys = {"size"}, .validate = ValidateLintUi, .run = RunLintUi},
};

// "call, set, ..., track or note": every kind a step may be.
std::string KindList() {
    std::string out;
    for (auto& kind : kStepKinds)
        out += kind.name + ", ";
    // Cuts the last ", " before adding the ending. Note is added by hand because it has no row in
    // the table.
    return out.substr(0, out.size() - 2) + " or note";
}

} // namespace

// Needs a kind, so a step holding only a note must not come here; SubjectText() tests for that
// first.
const Json& ScenarioStep::subject() const {
    return json[kind->name];
}

std::string ScenarioStep::SubjectText() const {
    if (!kind) return {};
    const Json& value = subject();
    // Subjects that are not text, such as the booleans of focus and lint_ui, give an empty string.
    return value.is_string() ? value.get<std::string>() : std::string();
}

const std::vector<StepKind>& StepKinds() {
    return kStepKinds;
}

const StepKind* FindStepKind(const Json& step) {
    // The first row that matches wins, so table order decides for a step naming two kinds. Null
    // means a note or an unknown step, and the pointer otherwise stays valid because the table is
    // constant.
    for (auto& kind : kStepKinds)
        if (step.contains(kind.name)) return &kind;
    return nullptr;
}

void ValidateStep(const Json& step, const std::string& file, const std::string& pointer,
                  std::vector<LoadError>& errors) {
    const StepCheck check{step, file, pointer, errors};
    // Returns at once, since reading keys with value() throws on anything but an object.
    if (!step.is_object()) return check.Error("", "a step is an object");
    // A missing "at" is replaced by null, which is not a number and so gets the same message as a
    // bad time.
    if (!IsRunSeconds(step.value("at", Json())))
        check.Error("/at", "a step needs a time \"at\" in seconds (0 to " + kMaxRunSecondsText + ")");
    const auto kinds = std::count_if(kStepKinds.begin(), kStepKinds.end(),
                                     [&](const StepKind& kind) { return step.contains(kind.name); });
    if (kinds > 1) check.Error("", "a step does one thing: " + std::to_string(kinds) + " actions given");
    const StepKind* kind = FindStepKind(step);
    if (!kind && !step.contains("note")) check.Error("", "a step needs one of " + KindList());
    // Unknown keys are errors, so a misspelt optional key cannot pass unnoticed. This also keeps
    // kUserPathKey out of checked steps, as it is not among the screenshot kind's keys.
    for (auto& item : step.items()) {
        const std::string& key = item.key();
        if (key == "at" || key == "note" || (kind && key == kind->name)) continue;
        if (!kind || std::find(kind->keys.begin(), kind->keys.end(), key) == kind->keys.end())
            check.Error("/" + key,
                        "'" + key + "' does not belong in a " + (kind ? kind->name : "note") + " step");
    }
    if (step.contains("note") && !step["note"].is_string()) check.Error("/note", "expected a string");
    // Runs only when the kind's own key is present, which is why validators may read that key
    // without testing for it.
    if (kind) kind->validate(check);
}

// Expects a step that ValidateStep accepted: a missing or non-numeric "at" is not handled here.
ScenarioStep ReadStep(Json step, std::size_t number) {
    ScenarioStep read;
    read.number = number;
    read.at = step["at"].get<double>();
    read.note = step.value("note", "");
    read.kind = FindStepKind(step);
    // Moved last, because the time, the note and the kind are all read from the same object first.
    read.json = std::move(step);
    return read;
}

} // namespace tavrel
