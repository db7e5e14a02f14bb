/*
 * Checks how text is escaped on its way into the log and how long text is shortened. A capture
 * holds the logged lines, so the comparison is with what was really written and not only with the
 * result of Escape.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrel {
namespace {

struct EscapeCase {
    const char* name;
    // A std::string because one case contains a NUL byte, which would end a plain C string; its
    // length of 3 is given explicitly. Some literals are split in two because a hex escape would
    // otherwise swallow a following letter such as the e in "eno".
    std::string raw;
    std::string logged;
};

TEST(Log, EveryLineIsEscapedSoOutsideTextStaysOnOneLine) {
    const EscapeCase cases[] = {
        {"plain text is unchanged", "WEBREQUEST Received: 200:ok", "WEBREQUEST Received: 200:ok"},
        {"backslashes are kept, so escaping twice changes nothing", R"(a\"b\\c \n)", R"(a\"b\\c \n)"},
        {"UTF-8 is kept", "Dokon\xC4\x8D" "eno \xF0\x9F\x9B\x8F", "Dokon\xC4\x8D" "eno \xF0\x9F\x9B\x8F"},
        {"line breaks and tabs", "a\nb\r\nc\td", R"(a\nb\r\nc\td)"},
        {"terminal escape and DEL", "\x1b[31mred\x7f", R"(\x1b[31mred\x7f)"},
        {"NUL", std::string("a\0b", 3), R"(a\x00b)"},
        {"C1 control in UTF-8 (a CSI)", "\xC2\x9B" "2J", R"(\xc2\x9b2J)"},
        {"bytes that are not UTF-8", "\xFF\xC4 \xE2\x82", R"(\xff\xc4 \xe2\x82)"},
        {"overlong and surrogate forms", "\xC0\x8A \xED\xA0\x80", R"(\xc0\x8a \xed\xa0\x80)"},
    };
    ScopedLogCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, Lines would also hold the lines of earlier cases.
        capture.sink().Clear();
        Debug::Log(c.raw);
        EXPECT_EQ(capture.sink().Lines(), std::vector<std::string>{c.logged});
        EXPECT_EQ(Debug::Escape(c.logged), c.logged);
    }
}

TEST(Log, ExcerptCutsLongTextAtACharacterAndNotesItsLength) {
    EXPECT_EQ(Debug::Excerpt("short", 5), "short");
    // The limit counts bytes, and a text of exactly that length stays whole, as above. The note
    // gives the full length, not what was cut.
    EXPECT_EQ(Debug::Excerpt("abcdef", 4), "abcd... (6 bytes in all)");
    // A two-byte letter straddling the cut is left out whole.
    EXPECT_EQ(Debug::Excerpt("abc\xC4\x8D" "d", 4), "abc... (6 bytes in all)");
}

} // namespace
} // namespace tavrel
