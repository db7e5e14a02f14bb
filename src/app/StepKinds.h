#pragma once
// The kinds of scenario step, in one table (StepKinds.cpp): each row gives the key that names the
// kind (its value is the step's subject), the other keys such a step may carry, how the step is
// checked when the file is read, and what it does when its time comes.
//
// Adding a kind is one row and two functions in StepKinds.cpp:
//
//   {.name = "look", .keys = {"camera", "size"}, .validate = ValidateLook, .run = RunLook},
//
// `validate` reports through StepCheck::Error (the pointer is relative to the step); `run` acts
// through the ScenarioRunner (Narrate, NarrateCheck, Fail, RequireObject, ...) and throws
// std::exception for a step that cannot run, which fails it with the exception's text. A new key
// on an existing kind goes into that row's `keys` and its `validate` and `run`. Rows are tried in
// order when a step is read, and the "needs one of" message lists them in that order.
#include "platform/reflect/ValueType.h"
#include "platform/scene/SceneLoader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrel {

class ScenarioRunner;
struct StepKind;

// One step as read from a scenario file, checked against its kind.
struct ScenarioStep {
    std::size_t number = 0; // 1-based, in file order: how messages name the step
    double at = 0;
    std::string note;
    const StepKind* kind = nullptr; // nullptr: a note alone
    Json json;                      // the step as written

    // The value of the kind's key: a reference, a key name, a text, ...
    const Json& subject() const;
    // The subject when it is a string, else "".
    std::string SubjectText() const;
    // A key of the step, or `fallback` when it is absent.
    template <class T> T Value(const char* key, T fallback) const { return json.value(key, fallback); }
};

// What a kind's `validate` sees: the step as written, and where its errors go.
struct StepCheck {
    const Json& step;
    const std::string& file;
    const std::string& pointer; // of the step within the file
    std::vector<LoadError>& errors;

    void Error(const std::string& where, const std::string& message) const {
        errors.push_back({file, pointer + where, message});
    }
};

struct StepKind {
    std::string name;
    std::vector<std::string> keys; // besides the name, "at" and "note"
    void (*validate)(const StepCheck& check) = nullptr;
    void (*run)(ScenarioRunner& runner, const ScenarioStep& step) = nullptr;
    // Seconds past "at" the step still acts (a poke's hold, a track's frames); none when empty.
    double (*extent)(const ScenarioStep& step, double fps) = nullptr;
    // Whether the step draws, in a run with or without a screenshot folder; never when empty.
    bool (*draws)(const ScenarioStep& step, bool screenshotFolder) = nullptr;
    // The subject is a text the run's log is watched for.
    bool watchesLog = false;
    // The step moves the hands, which a headset's tracking owns (refused in a headset run).
    bool movesHands = false;
};

const std::vector<StepKind>& StepKinds();

// The first kind whose key the step carries, or nullptr (a note alone, or no kind at all).
const StepKind* FindStepKind(const Json& step);

// Checks one step as written; errors are reported under `pointer`.
void ValidateStep(const Json& step, const std::string& file, const std::string& pointer,
                  std::vector<LoadError>& errors);

// A checked step with its file position.
ScenarioStep ReadStep(Json step, std::size_t number);

} // namespace tavrel
