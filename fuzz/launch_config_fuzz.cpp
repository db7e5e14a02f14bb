// Any bytes as the launch intent's medical-data extra. Reading must either apply settings that are
// all within their enumerations or fail with LaunchIntentError; reading the same text again must
// not change anything. The literal writer gets the same bytes, since malformed UTF-8 is its hard case.
#include "platform/intent/LaunchIntent.h"
#include "session/ConfigurationManager.h"
#include "session/GlobalsManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using tavrel::ConfigurationManager;

// Aborts instead of using assert, so the check also holds in builds with NDEBUG; libFuzzer treats
// the abort as a crash and keeps the input.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant violated: %s\n", what);
        std::abort();
    }
}

// An enum can hold a number that none of its enumerators has, for instance after a cast from an
// integer, so the value is compared with the enumerators one by one.
template <typename Enum> bool OneOf(Enum value, std::initializer_list<Enum> listed) {
    for (const Enum candidate : listed)
        if (value == candidate) return true;
    return false;
}

void CheckSettings(const ConfigurationManager& c) {
    using CM = ConfigurationManager;
    using Hand = CM::SimulationHandPosition;
    using Human = CM::SimulationHumanPosition;
    using Language = CM::SimulationLanguage;
    using Level = CM::ApplicationLevel;
    using Time = CM::ApplicationTime;
    Check(OneOf(c.HandPosition(), {Hand::Left, Hand::Right, Hand::Both}), "HandPosition listed");
    Check(OneOf(c.HumanPosition(), {Human::Standing, Human::Sitting, Human::Lying}), "HumanPosition listed");
    Check(OneOf(c.ApplicationLanguage(), {Language::Czech, Language::English}), "ApplicationLanguage listed");
    Check(c.ApplicationDiagnosis() == CM::SimulationDiagnosis::CMP, "ApplicationDiagnosis untouched");
    Check(OneOf(c.Applevel(), {Level::Easy, Level::Medium, Level::Hard}), "Applevel listed");
    Check(OneOf(c.AppTime(), {Time::Ten, Time::Fifteen}), "AppTime listed");
    const float seconds = c.AppFinalTimeSetup();
    // Exact float comparison is sound here, since 600 and 900 are both represented exactly.
    Check(seconds == 600.0f || seconds == 900.0f, "AppFinalTimeSetup is 600 or 900");
    const std::string level = c.AppLevelSetup();
    Check(level == "Easy" || level == "Medium" || level == "Hard", "AppLevelSetup listed");
    Check(!c.MyText.has_value(), "MyText stays absent");
}

// The diagnosis and MyText are left out because CheckSettings already pins each of them to a
// single value.
bool SameSettings(const ConfigurationManager& a, const ConfigurationManager& b) {
    return a.HandPosition() == b.HandPosition() && a.HumanPosition() == b.HumanPosition() &&
           a.ApplicationLanguage() == b.ApplicationLanguage() && a.Applevel() == b.Applevel() &&
           a.AppTime() == b.AppTime() && a.SessionID() == b.SessionID() && a.ReportsUrl() == b.ReportsUrl() &&
           a.SessionUrl() == b.SessionUrl() && a.FinishedUrl() == b.FinishedUrl();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Must come before the first read. Each input installs its own source, so a run does not
    // depend on the text of the one before.
    tavrel::LaunchIntent::SetSource(std::make_shared<tavrel::CommandLineIntentSource>(text));

    // Only the documented error is caught: any other exception escaping is a finding.
    ConfigurationManager config;
    bool applied = true;
    try {
        config.InitConfigurationFromJSON();
    } catch (const tavrel::LaunchIntentError&) {
        applied = false;
    }
    // Runs after a failed read as well: an exception must not leave a value outside its
    // enumeration behind.
    CheckSettings(config);
    // Catches a half-applied read, such as one that sets the language and then throws over a later
    // value.
    if (!applied) Check(SameSettings(config, ConfigurationManager{}), "failed read keeps defaults");

    // The second read starts from the settings the first one left, not from defaults, so anything
    // that adds up or toggles on reading shows as a difference.
    ConfigurationManager again = config;
    try {
        again.InitConfigurationFromJSON();
        // Check aborts and does not throw, so the catch below cannot swallow this failure.
        Check(applied, "second read succeeds only if the first did");
    } catch (const tavrel::LaunchIntentError&) {
        Check(!applied, "second read fails only if the first did");
    }
    Check(SameSettings(config, again), "second read gives the same settings");

    const std::string literal = tavrel::GlobalsManager::ToLiteral(text);
    // The size is tested first because front and back need a non-empty string, and a lone quote
    // would pass as both ends.
    Check(literal.size() >= 2 && literal.front() == '"' && literal.back() == '"', "literal is quoted");
    // Bytes from 0x80 up fail on either kind of char: they are negative where char is signed and
    // above 126 where it is not.
    for (const char c : literal)
        Check(c >= 32 && c <= 126, "literal is printable ASCII");
    return 0;
}
