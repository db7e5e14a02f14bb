#include "platform/canvas/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrel {
namespace {

struct Laid {
    int lines;
    Vector2 size;
    float left, right, top;
    std::size_t glyphs;
};

Laid LayOut(std::string_view text, float maxWidth = 0, TextAlignment alignment = TextAlignment::center) {
    TextLayout layout;
    layout.Update({text, {1, 1, 1, 1}, 40, maxWidth, alignment}, FontAtlas::Shared());
    Laid laid{layout.lineCount(), layout.size(), 1e9f, -1e9f, -1e9f, layout.glyphs().size()};
    for (const LaidGlyph& glyph : layout.glyphs()) {
        laid.left = std::min(laid.left, glyph.min.x);
        laid.right = std::max(laid.right, glyph.max.x);
        laid.top = std::max(laid.top, glyph.max.y);
    }
    return laid;
}

TEST(TextLayoutTest, LinesBreakAtTagsAndNewlinesAndWrapWholeWordsToTheWidth) {
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
    };
    const Case cases[] = {
        {"Height", 0, 1},
        {"Back<br>rest", 0, 2},
        {"Back\nrest", 0, 2},
        {"raise the back rest of the bed", 0, 1},
        {"raise the back rest of the bed", 200, 3},
        {"Trendelenburg", 60, 5}, // a word longer than the line breaks where it must
    };
    for (const Case& c : cases) {
        const Laid laid = LayOut(c.text, c.maxWidth);
        EXPECT_EQ(laid.lines, c.lines) << c.text;
        if (c.maxWidth > 0) {
            EXPECT_LE(laid.right - laid.left, c.maxWidth + 1) << c.text;
        }
    }
    // Wrapping keeps every character.
    EXPECT_EQ(LayOut("raise the back rest", 120).glyphs, LayOut("raise the back rest").glyphs);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheWidth) {
    const Laid left = LayOut("Bed", 400, TextAlignment::left);
    const Laid centre = LayOut("Bed", 400, TextAlignment::center);
    const Laid right = LayOut("Bed", 400, TextAlignment::right);
    EXPECT_NEAR(left.left, -200, 4);
    EXPECT_NEAR(right.right, 200, 4);
    EXPECT_NEAR(centre.left + centre.right, 0, 4);
}

TEST(TextLayoutTest, StyleTagsChangeSizeAndFaceAndUnknownTagsStayText) {
    EXPECT_GT(LayOut("<size=200%>A</size>").top, 1.8f * LayOut("A").top);
    EXPECT_GT(LayOut("<size=80>A").top, 1.8f * LayOut("A").top);
    EXPECT_GT(LayOut("<b>WWW</b>").size.x, LayOut("WWW").size.x);   // bold is wider
    EXPECT_EQ(LayOut("<u>ab</u>").glyphs, LayOut("ab").glyphs + 2); // one bar per character
    EXPECT_EQ(LayOut("<wobble>").glyphs, 8u);
    EXPECT_EQ(LayOut("Dokončeno").glyphs, 9u); // Czech letters are in the atlas
}

TEST(TextLayoutTest, ColourTagsColourTheirRunOnly) {
    TextLayout layout;
    layout.Update({"a<color=#ff0000>b</color>c<#00ff00>d", {1, 1, 1, 1}, 40, 0, TextAlignment::center},
                  FontAtlas::Shared());
    ASSERT_EQ(layout.glyphs().size(), 4u);
    EXPECT_EQ(layout.glyphs()[0].color, Color(1, 1, 1, 1));
    EXPECT_EQ(layout.glyphs()[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(layout.glyphs()[2].color, Color(1, 1, 1, 1));
    EXPECT_EQ(layout.glyphs()[3].color, Color(0, 1, 0, 1));
}

} // namespace
} // namespace tavrel
