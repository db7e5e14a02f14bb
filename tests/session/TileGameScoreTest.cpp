/*
 * Pins the exact JSON text of a TileGameScore, then sends it through GlobalsManager::ToLiteral and
 * back as the report does. Most checks compare text, not parsed values, because field order,
 * number format and escaping would be lost in parsing.
 */
#include "session/TileGameScore.h"
#include "session/GlobalsManager.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavrel {
namespace {

TEST(TileGameScore, CompactJsonOfAFinishedTask) {
    TileGameScore score;
    score.OdkryvaniId = 11111;
    score.DateAndTime = "2024-03-05T14:07:09.1234567+01:00";
    score.FinalResult = "Dokončeno";
    EXPECT_EQ(score.ToJson(), "{\"OdkryvaniId\":11111,\"DateAndTime\":\"2024-03-05T14:07:09.1234567+01:00\","
                              "\"GameTime\":0.0,\"AppTime\":0.0,\"FinalResult\":\"Dokončeno\"}");
}

TEST(TileGameScore, AbsentStringsAreEmpty) {
    TileGameScore score;
    score.DateAndTime.reset();
    EXPECT_EQ(score.ToJson(),
              R"({"OdkryvaniId":0,"DateAndTime":"","GameTime":0.0,"AppTime":0.0,"FinalResult":""})");
}

TEST(TileGameScore, FloatsAlwaysHaveAFraction) {
    const std::vector<std::pair<float, std::string>> cases = {{0.0f, "0.0"},   {125.0f, "125.0"},
                                                              {12.5f, "12.5"}, {-3.0f, "-3.0"},
                                                              {0.1f, "0.1"},   {86400.0f, "86400.0"}};
    for (const auto& [value, text] : cases) {
        TileGameScore score;
        score.GameTime = value;
        score.AppTime = value;
        const std::string json = score.ToJson();
        // The comma after each number fixes where it ends, so 12.5 cannot pass as 12.50, and 125
        // without its fraction fails.
        EXPECT_NE(json.find("\"GameTime\":" + text + ",\"AppTime\":" + text + ","), std::string::npos)
            << json;
    }
}

TEST(TileGameScore, EscapesStringsAsJson) {
    TileGameScore score;
    score.DateAndTime = "q\"b\\s/\n\r\t\b\f\x01\x1f\x7f";
    const std::string json = score.ToJson();
    EXPECT_NE(json.find(R"("DateAndTime":"q\"b\\s/\n\r\t\b\f\u0001\u001f)"
                        "\x7f\""),
              std::string::npos)
        << json;
    EXPECT_EQ(nlohmann::json::parse(json)["DateAndTime"], *score.DateAndTime);
}

// The report carries the record's text inside another JSON text through ToLiteral; a receiver
// must get the record back by parsing twice.
TEST(TileGameScore, SurvivesTheReportEnvelope) {
    TileGameScore score;
    score.OdkryvaniId = 11111;
    score.GameTime = 125.0f;
    score.DateAndTime = "line\nbreak \"quoted\" \xF0\x9F\x98\x80";
    score.FinalResult = "Nedokončeno";
    const std::string literal = GlobalsManager::ToLiteral(score.ToJson());
    for (const char c : literal)
        ASSERT_TRUE(c >= 32 && c <= 126) << literal;

    // The inner parse undoes ToLiteral and gives back the record's text; the outer one reads the
    // record.
    const auto record = nlohmann::json::parse(nlohmann::json::parse(literal).get<std::string>());
    EXPECT_EQ(record["OdkryvaniId"], 11111);
    EXPECT_EQ(record["DateAndTime"], *score.DateAndTime);
    EXPECT_EQ(record["GameTime"], 125.0);
    // Comparing values would accept an integer 0, so the type is checked separately.
    EXPECT_TRUE(record["AppTime"].is_number_float());
    EXPECT_EQ(record["FinalResult"], *score.FinalResult);
}

TEST(TileGameScore, DefaultDateIsLocalTime) {
    // CET-1 is one hour ahead of UTC, so 21:47:06 becomes 22:47:06, written month first.
    test::ScopedTimeZone zone("CET-1");
    // 2024-12-29 21:47:06 UTC
    EXPECT_EQ(FormatDefaultLocalTime(1735508826), "12/29/2024 22:47:06");
}

} // namespace
} // namespace tavrel
