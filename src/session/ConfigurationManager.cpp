/*
 * Takes the launch settings through two stages: the intent's text is parsed and read into a
 * ConfigurationRAW, whose texts are then turned into typed settings. The checks that throw in
 * InitConfigurationFromJSON come before ConvertFromRAWData assigns anything, and that order is
 * what keeps a rejected launch from changing half the settings. The two setup getters are computed
 * from the current values on each call.
 */
#include "session/ConfigurationManager.h"

#include "platform/core/InputFile.h"
#include "platform/intent/LaunchIntent.h"
#include "session/ConfigurationRAW.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <utility>

namespace tavrel {

namespace {
// Sets `target` to the value paired with `text`; leaves it alone when the text is absent or not
// one of the listed ones.
template <typename Enum>
void Match(const std::optional<std::string>& text,
           std::initializer_list<std::pair<const char*, Enum>> choices, Enum& target) {
    if (!text) return;
    for (const auto& [name, value] : choices) {
        if (*text == name) {
            target = value;
            return;
        }
    }
}
} // namespace

void ConfigurationManager::InitConfigurationFromJSON() {
    const std::string text = LaunchIntent::RequireStringExtra(kMedicalDataExtra);
    // The intent is outside input: a parse problem is one more launch-intent error, and nesting is
    // limited as for every JSON the program reads.
    nlohmann::json object;
    JsonInputError error;
    if (!ParseJsonInput(text, object, error))
        throw LaunchIntentError(
            "launch intent extra \"" + std::string(kMedicalDataExtra) +
            "\" is not valid JSON: " + (error.pointer.empty() ? "" : error.pointer + ": ") + error.message);
    // Text such as [1] or 5 parses without error, yet FromJson looks members up by name and so
    // needs an object.
    if (!object.is_object())
        throw LaunchIntentError("launch intent extra \"" + std::string(kMedicalDataExtra) +
                                "\" is not a JSON object");
    ConvertFromRAWData(ConfigurationRAW::FromJson(object));
}

void ConfigurationManager::ConvertFromRAWData(const ConfigurationRAW& raw) {
    using Hand = SimulationHandPosition;
    using Human = SimulationHumanPosition;
    using Language = SimulationLanguage;
    using Level = ApplicationLevel;
    using Time = ApplicationTime;
    // A side of "left" sets Left, while "Left" matches no entry and the hand stays as it was.
    Match(raw.side, {{"left", Hand::Left}, {"right", Hand::Right}, {"both", Hand::Both}}, handPosition_);
    Match(raw.position, {{"sitting", Human::Sitting}, {"standing", Human::Standing}, {"lying", Human::Lying}},
          humanPosition_);
    Match(raw.lang, {{"cs-CZ", Language::Czech}, {"en-US", Language::English}}, applicationLanguage_);
    Match(raw.difficulty, {{"easy", Level::Easy}, {"medium", Level::Medium}, {"hard", Level::Hard}},
          applevel_);
    Match(raw.runTime, {{"10min", Time::Ten}, {"15min", Time::Fifteen}}, appTime_);
    // The braced list takes no part in template deduction, so the type comes from the target
    // alone; that lets the same helper fill a bool.
    Match(raw.outbox, {{"on", true}, {"off", false}}, outbox_);
    sessionID_ = raw.sessionId;
    reportsUrl_ = raw.reportsUrl;
    sessionUrl_ = raw.sessionUrl;
    finishedUrl_ = raw.finishedUrl;
}

std::string ConfigurationManager::AppLevelSetup() const {
    switch (applevel_) {
    case ApplicationLevel::Medium:
        return "Medium";
    case ApplicationLevel::Hard:
        return "Hard";
    // Catches Easy together with a value outside the enumerators, so the result is never empty.
    default:
        return "Easy";
    }
}

float ConfigurationManager::AppFinalTimeSetup() const {
    // Tests for one enumerator instead of multiplying the minutes, so a value other than Fifteen
    // falls back to ten minutes, 600 s.
    return appTime_ == ApplicationTime::Fifteen ? 900.0f : 600.0f;
}

} // namespace tavrel
