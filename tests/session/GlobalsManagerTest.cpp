/*
 * Checks that GlobalsManager::ToLiteral turns UTF-8 text into a quoted, pure ASCII literal, and
 * that Reset replaces the records shared through GlobalsManager. The literal tests run tables of
 * input and expected output, first for valid text and then for byte sequences that are not valid
 * UTF-8.
 */
#include "session/GlobalsManager.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct LiteralCase {
    std::string input;
    std::string expected;
};

TEST(ToLiteral, EscapesEachCodeUnit) {
    // Characters beyond the basic plane need two halves. For U+1F600, subtracting 0x10000 leaves
    // 0xF600; its upper ten bits give D800 + 3D = D83D, its lower ten DC00 + 200 = DE00.
    const std::vector<LiteralCase> cases = {
        {"", R"("")"},
        {R"(a"b\c)", R"("a\"b\\c")"},
        {"plain text ~!", R"("plain text ~!")"},
        {"\n\t\r", R"("\n\t\r")"},
        {std::string("\0\a\b\v\f", 5), R"("\0\a\b\v\f")"},
        {"\x01\x06\x0e\x1f", R"("\u0001\u0006\u000e\u001f")"},
        {"\x7f", R"("\u007f")"},
        {"Dokončeno", R"("Dokon\u010deno")"},
        {"\xC2\xA0\xE2\x82\xAC\xEF\xBF\xBF", R"("\u00a0\u20ac\uffff")"},
        // Outside the basic plane: one code point, two escaped surrogate halves.
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalsManager::ToLiteral(c.input), c.expected) << "input bytes: " << c.input;
}

TEST(ToLiteral, ReplacesInvalidUtf8) {
    // What counts is how far a sequence could still be valid. E2 82 is a good start, so it costs
    // one replacement; in E0 80 AF the second byte already rules the sequence out, so each of the
    // three bytes is replaced.
    const std::vector<LiteralCase> cases = {
        {"\xFF", R"("\ufffd")"},
        {"a\x80z", R"("a\ufffdz")"},
        // A sequence cut short costs one replacement and does not swallow the next character.
        {"\xC4", R"("\ufffd")"},
        {"\xE2\x82z", R"("\ufffdz")"},
        {"\xF0\x9F\x98", R"("\ufffd")"},
        {"\xE2\x82\xC4\x8D", R"("\ufffd\u010d")"},
        // Overlong forms, encoded surrogates and code points past U+10FFFF are not characters.
        {"\xC0\xAF", R"("\ufffd\ufffd")"},
        {"\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"\xF8\x88\x80\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalsManager::ToLiteral(c.input), c.expected) << "input bytes: " << c.input;
}

// The records are static and outlive a session, so both are changed first and must read as new
// after Reset.
TEST(GlobalsManager, ResetStartsTheNextSessionFromFreshRecords) {
    GlobalsManager::ConfigurationManager().set_SessionID("earlier");
    GlobalsManager::LastGameScore().FinalResult = "Nedokončeno";
    GlobalsManager::Reset();
    EXPECT_FALSE(GlobalsManager::ConfigurationManager().SessionID().has_value());
    EXPECT_EQ(GlobalsManager::LastGameScore().FinalResult, TileGameScore().FinalResult);
}

} // namespace
} // namespace tavrel
