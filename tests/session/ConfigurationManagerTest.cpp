/*
 * Checks how the JSON text of a launch intent becomes settings in ConfigurationManager, and how
 * CommandLineIntentSource supplies that text. A test installs a source through
 * LaunchIntent::SetSource, lets InitConfigurationFromJSON read it, and compares a Settings
 * snapshot with the expected one. Table rows may read several intents into one configuration,
 * which shows what outlives a later read and what is cleared. The installed source is shared by
 * the tests, so the fixture removes it after each one. The remaining tests cover failed reads, the
 * lookups that follow a setting, and reading an intent from a file.
 */
#include "session/ConfigurationManager.h"
#include "platform/intent/LaunchIntent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

namespace tavrel {
namespace {

using CM = ConfigurationManager;
using Hand = CM::SimulationHandPosition;
using Human = CM::SimulationHumanPosition;
using Language = CM::SimulationLanguage;
using Diagnosis = CM::SimulationDiagnosis;
using Level = CM::ApplicationLevel;
using Time = CM::ApplicationTime;
using Text = std::optional<std::string>;

// Every setting at once, so a table row states the whole outcome and a stray change shows up.
struct Settings {
    // These initial values are the expected defaults of a new configuration. A row that expects
    // Settings{} therefore says that the reads changed nothing, or set everything back.
    Hand hand = Hand::Right;
    Human human = Human::Standing;
    Language language = Language::Czech;
    Diagnosis diagnosis = Diagnosis::CMP;
    Level level = Level::Easy;
    Time time = Time::Ten;
    // Absent and empty are different outcomes here: an address that no intent gave has no value at
    // all, not an empty string.
    Text sessionId, reportsUrl, sessionUrl, finishedUrl;
    bool outbox = false;

    // The values fill the fields by position, so their order must follow the declarations above.
    // sessionId, reportsUrl, sessionUrl and finishedUrl share one type, and swapping two of them
    // would still compile.
    static Settings Of(const CM& c) {
        return {c.HandPosition(),
                c.HumanPosition(),
                c.ApplicationLanguage(),
                c.ApplicationDiagnosis(),
                c.Applevel(),
                c.AppTime(),
                c.SessionID(),
                c.ReportsUrl(),
                c.SessionUrl(),
                c.FinishedUrl(),
                c.Outbox()};
    }
    // Compares member by member, so a field added to Settings takes part in the table checks
    // without further work.
    bool operator==(const Settings&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and calls it when a comparison
// fails. It has to stay in the same namespace as Settings, or the failure message falls back to
// raw bytes.
void PrintTo(const Settings& s, std::ostream* os) {
    // Quotes mark a present text, so an empty string prints as "" and cannot be mistaken for an
    // absent one.
    const auto text = [](const Text& t) { return t ? "\"" + *t + "\"" : std::string("absent"); };
    *os << "{hand " << static_cast<int>(s.hand) << ", human " << static_cast<int>(s.human) << ", lang "
        << static_cast<int>(s.language) << ", diag " << static_cast<int>(s.diagnosis) << ", level "
        << static_cast<int>(s.level) << ", time " << static_cast<int>(s.time) << ", id " << text(s.sessionId)
        << ", reports " << text(s.reportsUrl) << ", session " << text(s.sessionUrl) << ", finished "
        << text(s.finishedUrl) << ", outbox " << s.outbox << "}";
}

class LaunchConfigurationTest : public ::testing::Test {
protected:
    // The source lives outside the fixture and would otherwise reach the next test.
    // WithoutIntentThrowsAndKeepsDefaults relies on finding none installed.
    void TearDown() override { LaunchIntent::SetSource(nullptr); }

    // Makes json the current intent and reads it. The configuration is not reset first, so a
    // second call on the same object shows which settings the first one leaves behind.
    static void Read(CM& config, const std::string& json) {
        LaunchIntent::SetSource(std::make_shared<CommandLineIntentSource>(json));
        config.InitConfigurationFromJSON();
    }
};

// One table row: the name becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores.
struct ReadCase {
    const char* name;
    std::vector<std::string> intents; // read one after the other into the same configuration
    Settings expected;
};

class LaunchConfigurationTable : public LaunchConfigurationTest,
                                 public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LaunchConfigurationTable, ReadsGiveExpectedSettings) {
    // A new configuration per row keeps rows independent; within a row the intents share it.
    CM config;
    for (const auto& json : GetParam().intents)
        Read(config, json);
    EXPECT_EQ(Settings::Of(config), GetParam().expected);
}

// Starts from the defaults and applies the change, so a row names only the settings it expects to
// differ and the comparison still covers the rest.
Settings With(auto change) {
    Settings s;
    change(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchConfigurationTable,
    ::testing::Values(
        ReadCase{"FullTrainingIntent",
                 {R"({"side":"both","position":"lying","lang":"en-US","difficulty":"hard","runTime":"15min",)"
                  R"("sessionId":"A1"})"},
                 With([](Settings& s) {
                     s.hand = Hand::Both;
                     s.human = Human::Lying;
                     s.language = Language::English;
                     s.level = Level::Hard;
                     s.time = Time::Fifteen;
                     s.sessionId = "A1";
                 })},
        ReadCase{
            "EveryAddressCopied",
            {R"({"sessionId":"S","reportsUrl":"http://r","sessionUrl":"http://s","finishedUrl":"http://f",)"
             R"("scene":"Structure_01","diagnosis":"RS","extra":"ignored"})"},
            With([](Settings& s) {
                // The row also carries a scene, a diagnosis and an unknown key. None of them
                // appears among the expected changes, so reading them must not disturb anything or
                // fail.
                s.sessionId = "S";
                s.reportsUrl = "http://r";
                s.sessionUrl = "http://s";
                s.finishedUrl = "http://f";
            })},
        ReadCase{"OtherListedTexts",
                 {R"({"side":"left","position":"sitting","difficulty":"medium"})"},
                 With([](Settings& s) {
                     s.hand = Hand::Left;
                     s.human = Human::Sitting;
                     s.level = Level::Medium;
                 })},
        ReadCase{
            "DefaultTextsSetTheirValuesBack",
            {R"({"side":"both","position":"lying","lang":"en-US","difficulty":"hard","runTime":"15min"})",
             R"({"side":"right","position":"standing","lang":"cs-CZ","difficulty":"easy","runTime":"10min"})"},
            Settings{}},
        ReadCase{"EmptyObjectKeepsDefaults", {"{}"}, Settings{}},
        ReadCase{"UnlistedTimesKeepTen", {R"({"runTime":"20min"})", R"({"runTime":"10 min"})"}, Settings{}},
        ReadCase{"UnlistedTimeKeepsEarlierFifteen",
                 {R"({"runTime":"15min"})", R"({"runTime":"20min"})"},
                 With([](Settings& s) { s.time = Time::Fifteen; })},
        ReadCase{"WrongCaseLanguageKeepsEarlier",
                 {R"({"lang":"en-US"})", R"({"lang":"cs-cz"})"},
                 With([](Settings& s) { s.language = Language::English; })},
        ReadCase{"WrongCaseSideKeepsRight", {R"({"side":"Left"})"}, Settings{}},
        ReadCase{"UntrimmedTextsAreNotMatched",
                 {R"({"side":" left","position":"lying ","difficulty":"HARD"})"},
                 Settings{}},
        ReadCase{"DiagnosisNeverTaken", {R"({"diagnosis":"RS"})"}, Settings{}},
        ReadCase{"AbsentKeyClearsEarlierAddresses",
                 {R"({"sessionId":"S1","reportsUrl":"http://r","finishedUrl":"http://f","side":"left"})",
                  R"({"reportsUrl":"http://r2"})"},
                 With([](Settings& s) {
                     // The second intent has neither side nor the two missing addresses. The hand
                     // stays Left, while sessionId and finishedUrl go back to absent: enumerations
                     // persist across reads, addresses follow the latest intent.
                     s.hand = Hand::Left;
                     s.reportsUrl = "http://r2";
                 })},
        // Values that are not strings count as missing: enumerations keep their value, addresses clear.
        ReadCase{
            "NonStringValuesAreAbsent",
            {R"({"side":"left","sessionId":"S1","reportsUrl":"http://r"})",
             R"({"side":1,"sessionId":null,"reportsUrl":{"url":"http://x"},"runTime":15,"lang":["en-US"]})"},
            With([](Settings& s) { s.hand = Hand::Left; })},
        ReadCase{"EscapedAndNonAsciiTextsKept",
                 {R"({"sessionId":"a\"b\u010d","side":"\u0062oth"})"},
                 With([](Settings& s) {
                     s.sessionId = "a\"b\xC4\x8D";
                     s.hand = Hand::Both;
                 })},
        ReadCase{"OutboxOn", {R"({"outbox":"on"})"}, With([](Settings& s) { s.outbox = true; })},
        ReadCase{"OutboxOffAgain", {R"({"outbox":"on"})", R"({"outbox":"off"})"}, Settings{}},
        // Like the enumerations: an unknown text or a missing member keeps the earlier setting.
        ReadCase{"OutboxUnknownTextKeepsEarlier",
                 {R"({"outbox":"on"})", R"({"outbox":"ON"})", R"({"sessionId":"S"})"},
                 With([](Settings& s) {
                     s.outbox = true;
                     s.sessionId = "S";
                 })},
        ReadCase{"LastDuplicateKeyWins", {R"({"side":"left","side":"both"})"}, With([](Settings& s) {
                     // The parser accepts a repeated key, and the later value replaces the
                     // earlier: left, then both, gives Both.
                     s.hand = Hand::Both;
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchConfigurationTest, WithoutIntentThrowsAndKeepsDefaults) {
    CM config;
    // No source is installed in this test. The read has to fail with LaunchIntentError, and the
    // checks below show that the configuration still answers with its defaults.
    EXPECT_THROW(config.InitConfigurationFromJSON(), LaunchIntentError);
    EXPECT_EQ(Settings::Of(config), Settings{});
    EXPECT_EQ(config.AppLevelSetup(), "Easy");
    // The lookup gives seconds: Time::Ten is 10 * 60 = 600.
    EXPECT_EQ(config.AppFinalTimeSetup(), 600.0f);
    EXPECT_FALSE(config.MyText.has_value());
}

// A source that has an intent but not the extra, as a launch from the headset menu would give.
class EmptyIntent final : public LaunchIntentSource {
public:
    // Reports the extra as missing whatever name is asked for, which is a different case from an
    // extra that is present but empty.
    std::optional<std::string> GetStringExtra(std::string_view) override { return std::nullopt; }
};

// A failed read must be all or nothing. Each case first loads good settings, then reads a bad
// intent and expects both the exception and an unchanged configuration.
TEST_F(LaunchConfigurationTest, UnreadableExtraThrowsAndKeepsEarlierSettings) {
    // These values differ from the defaults, so a failed read that reset the configuration would
    // be noticed as well as one that applied part of the bad intent.
    const std::string earlier =
        R"({"side":"both","runTime":"15min","sessionId":"S1","reportsUrl":"http://r"})";
    struct Bad {
        const char* what;
        std::shared_ptr<LaunchIntentSource> source;
    };
    // The cases fail at different depths: no source, no extra, text that is not JSON, and valid
    // JSON whose top level is an array, a string or null instead of an object. Several contain
    // "side":"left", which would turn the earlier Both into Left if anything were applied before
    // the whole text had been checked.
    const std::vector<Bad> cases = {
        {"no source", nullptr},
        {"no extra", std::make_shared<EmptyIntent>()},
        {"empty text", std::make_shared<CommandLineIntentSource>("")},
        {"truncated", std::make_shared<CommandLineIntentSource>(R"({"side":"left")")},
        {"trailing garbage", std::make_shared<CommandLineIntentSource>(R"({"side":"left"} x)")},
        {"array", std::make_shared<CommandLineIntentSource>(R"([{"side":"left"}])")},
        {"string", std::make_shared<CommandLineIntentSource>(R"("left")")},
        {"null", std::make_shared<CommandLineIntentSource>("null")},
        {"invalid UTF-8", std::make_shared<CommandLineIntentSource>("{\"sessionId\":\"\xFF\"}")},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        CM config;
        Read(config, earlier);
        // Taken from the configuration after the good read, so the later comparison does not
        // depend on how that read worked out.
        const Settings before = Settings::Of(config);
        LaunchIntent::SetSource(bad.source);
        EXPECT_THROW(config.InitConfigurationFromJSON(), LaunchIntentError);
        EXPECT_EQ(Settings::Of(config), before);
    }
}

// Reading is repeatable: running the same intent through an already filled configuration must not
// add to it or toggle anything.
TEST_F(LaunchConfigurationTest, SecondReadOfSameIntentGivesSameResult) {
    const std::string intent =
        R"({"side":"left","position":"sitting","difficulty":"medium","runTime":"15min",)"
        R"("sessionId":"S9","reportsUrl":"http://r","finishedUrl":"http://f"})";
    CM config;
    Read(config, intent);
    const Settings first = Settings::Of(config);
    Read(config, intent);
    EXPECT_EQ(Settings::Of(config), first);
    EXPECT_EQ(config.AppLevelSetup(), "Medium");
    // Time::Fifteen gives 15 * 60 = 900 seconds.
    EXPECT_EQ(config.AppFinalTimeSetup(), 900.0f);
}

TEST(ConfigurationLookups, FollowTheirSetting) {
    CM config;
    // The last pair casts 7, which is none of the listed levels, to show that the lookup falls
    // back to "Easy" for a value outside the enumeration.
    const std::vector<std::pair<Level, const char*>> levels = {{Level::Easy, "Easy"},
                                                               {Level::Medium, "Medium"},
                                                               {Level::Hard, "Hard"},
                                                               {static_cast<Level>(7), "Easy"}};
    for (const auto& [level, text] : levels) {
        config.set_Applevel(level);
        EXPECT_EQ(config.AppLevelSetup(), text);
    }
    config.set_AppTime(Time::Fifteen);
    EXPECT_EQ(config.AppFinalTimeSetup(), 900.0f);
    // The time was Fifteen just before, so 600 here proves a fallback to ten minutes for an
    // unlisted value and not a leftover of 900.
    config.set_AppTime(static_cast<Time>(20));
    EXPECT_EQ(config.AppFinalTimeSetup(), 600.0f);
}

TEST(CommandLineIntent, ServesOnlyTheMedicalDataExtra) {
    CommandLineIntentSource source(R"({"side":"left"})");
    // The extra's name is written out here, while the file test uses kMedicalDataExtra. A change
    // to the constant that launchers would notice therefore fails this check.
    EXPECT_EQ(source.GetStringExtra("vr-medical-data"), R"({"side":"left"})");
    EXPECT_EQ(source.GetStringExtra("other"), std::nullopt);
}

TEST(CommandLineIntent, FromFileReadsWholeFileAndNamesAMissingOne) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "tavrel_intent_test.json";
    // Contains a line break in the middle and one at the end, so reading by line or trimming the
    // text would not match.
    const std::string text = "{\"sessionId\":\"S1\",\n\"lang\":\"en-US\"}\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before FromFile opens it.
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(CommandLineIntentSource::FromFile(path.string())->GetStringExtra(kMedicalDataExtra), text);
    std::filesystem::remove(path);

    try {
        CommandLineIntentSource::FromFile(path.string());
        // Reached only if FromFile did not throw for the file removed above; FAIL then ends the
        // test.
        FAIL() << "expected an error for a missing file";
    } catch (const std::runtime_error& e) {
        // The message must contain the path, so whoever launched the program can see which file
        // was missing.
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tavrel
