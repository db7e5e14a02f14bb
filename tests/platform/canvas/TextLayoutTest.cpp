/*
 * Lays out short strings with the shared font atlas and checks line counts, extents, glyph counts,
 * colours and truncation. LayOut reduces a bare TextLayout to a few numbers, while Fit goes
 * through a TextLabel in a test world, so that shrinking to a box is covered as well. The atlas
 * outlives the single test, so a character looked up or reported in one test stays known in the
 * next. The expected line counts and widths rest on the glyph advances of that font and would have
 * to be worked out again for another.
 */
#include "platform/canvas/TextLayout.h"

#include "platform/canvas/TextLabel.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace tavrel {
namespace {

// Numbers copied out of a TextLayout. The edges are those of the glyph quads, with x measured from
// the middle of the layout's width.
struct Laid {
    int lines;
    Vector2 size;
    float left, right, top;
    std::size_t glyphs;
};

Laid LayOut(std::string_view text, float maxWidth = 0, TextAlignment alignment = TextAlignment::center) {
    TextLayout layout;
    layout.Update({text, {1, 1, 1, 1}, 40, maxWidth, alignment}, FontAtlas::Shared());
    // The values follow the field order of Laid, and three neighbours are plain floats, so
    // reordering the fields would swap edges without a compile error. The edges start inverted so
    // that the first glyph replaces them.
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
            // The extent is taken from the glyph quads, so one unit of slack is allowed: for a
            // width of 200 they may span 201.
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
    // With x = 0 in the middle of a 400 wide box, the edges lie at -200 and 200. The tolerance
    // leaves room for the gap between a glyph's quad and the edge of its line.
    EXPECT_NEAR(left.left, -200, 4);
    EXPECT_NEAR(right.right, 200, 4);
    EXPECT_NEAR(centre.left + centre.right, 0, 4);
}

TEST(TextLayoutTest, StyleTagsChangeSizeAndFaceAndUnknownTagsStayText) {
    // The base size is 40, so 200% and the absolute 80 in the next check ask for the same size.
    // Both tops should come out near twice the plain one, and 1.8 leaves some margin. The second
    // tag is never closed and holds to the end of the text.
    EXPECT_GT(LayOut("<size=200%>A</size>").top, 1.8f * LayOut("A").top);
    EXPECT_GT(LayOut("<size=80>A").top, 1.8f * LayOut("A").top);
    EXPECT_GT(LayOut("<b>WWW</b>").size.x, LayOut("WWW").size.x);   // bold is wider
    EXPECT_EQ(LayOut("<u>ab</u>").glyphs, LayOut("ab").glyphs + 2); // one bar per character
    // An unknown tag is drawn character by character, brackets included: 6 letters and 2 brackets
    // make 8.
    EXPECT_EQ(LayOut("<wobble>").glyphs, 8u);
    EXPECT_EQ(LayOut("Dokončeno").glyphs, 9u); // Czech letters are in the atlas
}

TEST(TextLayoutTest, ColourTagsColourTheirRunOnly) {
    TextLayout layout;
    layout.Update({"a<color=#ff0000>b</color>c<#00ff00>d", {1, 1, 1, 1}, 40, 0, TextAlignment::center},
                  FontAtlas::Shared());
    // Asserted rather than expected, because the checks below index four glyphs. The closing tag
    // brings back the base colour for the c, and the short form colours the d without being
    // closed.
    ASSERT_EQ(layout.glyphs().size(), 4u);
    EXPECT_EQ(layout.glyphs()[0].color, Color(1, 1, 1, 1));
    EXPECT_EQ(layout.glyphs()[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(layout.glyphs()[2].color, Color(1, 1, 1, 1));
    EXPECT_EQ(layout.glyphs()[3].color, Color(0, 1, 0, 1));
}

TEST(TextLayoutTest, EveryCharacterTheFontHasIsDrawnAndOneItLacksIsReportedOnce) {
    FontAtlas& atlas = FontAtlas::Shared();
    // A character the font lacks gets the quad of the question mark, so a different uvMin shows
    // that a character has a glyph of its own. The reference is held while more glyphs are looked
    // up, which relies on the atlas keeping earlier entries in place as it grows.
    const GlyphQuad& question = atlas.Glyph(FontFace::regular, U'?');
    // Outside the ranges baked up front: the close cross, the arrows, a rotate sign.
    for (char32_t code : {U'✕', U'◀', U'▶', U'↻', U'ů'}) {
        const GlyphQuad& glyph = atlas.Glyph(FontFace::regular, code);
        EXPECT_NE(glyph.uvMin, question.uvMin) << static_cast<unsigned>(code);
        EXPECT_GT(glyph.advance, 0) << static_cast<unsigned>(code);
    }
    ScopedLogCapture log;
    // A private-use character no font carries; a new one each run, as the atlas lives on.
    static char32_t lacking = 0x10FFFD;
    // Lowered before use, so a first run asks for U+10FFFC and a repeat in the same process for
    // U+10FFFB. A code that was already reported would log nothing, and the count of 1 below would
    // fail.
    --lacking;
    EXPECT_EQ(atlas.Glyph(FontFace::bold, lacking).uvMin, atlas.Glyph(FontFace::bold, U'?').uvMin);
    atlas.Glyph(FontFace::bold, lacking);
    atlas.Glyph(FontFace::regular, lacking);
    // Three lookups in two faces give one line, so the report is made once for the character and
    // not once for each face.
    EXPECT_EQ(log.sink().Count(), 1u);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(lacking));
    EXPECT_TRUE(log.sink().Contains(name));
}

// A label in a box of 200 x 60 points, laid out the way the canvas draws it.
struct Fitted {
    // The font size the label settled on; it stays at the requested size when nothing had to
    // shrink.
    float size;
    bool truncated;
    float width, height;
};

// The layout is reached by reference through a label that lives in the world, so everything is
// measured here and returned by value before the world is destroyed. The text needs at least one
// visible character, or the extents stay inverted.
Fitted Fit(const char* text, float fontSize, float fontSizeMin) {
    test::TestWorld world;
    TextLabel& label = world.Create("Label").AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.fontSizeMin = fontSizeMin;
    // Comes before fittedSize and truncated are read, as this call is what gives the label the box
    // to fit.
    const TextLayout& layout = label.Layout(200, 60);
    Vector2 lo(1e9f), hi(-1e9f);
    for (const LaidGlyph& glyph : layout.glyphs()) {
        lo = glm::min(lo, glyph.min);
        hi = glm::max(hi, glyph.max);
    }
    return {label.fittedSize(), layout.truncated(), hi.x - lo.x, hi.y - lo.y};
}

TEST(TextLayoutTest, ALabelShrinksToItsRectAndEndsWithAnEllipsisOnlyWhenTheMinimumDoesNotFit) {
    struct Case {
        const char* text;
        float fontSizeMin;
        bool shrinks, truncated;
    };
    // A minimum of 0 turns shrinking off: the text that shrinks with a minimum of 10 keeps its
    // size of 30 here and is cut instead. In the last row both happen, as the size falls below 30,
    // stops no lower than 22, and the rest is cut.
    const Case cases[] = {
        {"Height", 10, false, false},                        // fits as it is
        {"Reverse Trendelenburg position", 10, true, false}, // two lines of a smaller size
        {"Reverse Trendelenburg position", 0, false, true},  // may not shrink: cut
        {"Reverse Trendelenburg position of the bed for the patient", 22, true, true}, // too long even then
    };
    for (const Case& c : cases) {
        const Fitted fitted = Fit(c.text, 30, c.fontSizeMin);
        EXPECT_EQ(fitted.size < 30, c.shrinks) << c.text;
        EXPECT_GE(fitted.size, c.fontSizeMin) << c.text;
        EXPECT_EQ(fitted.truncated, c.truncated) << c.text;
        EXPECT_LE(fitted.width, 201) << c.text;
        EXPECT_LE(fitted.height, 61) << c.text;
    }
    TextLayout layout;
    // The last value is the height. At size 30 one line fits into 40 but a second does not, so the
    // layout keeps one and reports the cut.
    layout.Update({"one two three four five six", {1, 1, 1, 1}, 30, 100, TextAlignment::center, 40},
                  FontAtlas::Shared());
    EXPECT_TRUE(layout.truncated());
    EXPECT_EQ(layout.lineCount(), 1);
}

TEST(TextLayoutTest, ALayoutIsRedoneWhenOnlyItsWidthChangesAndReadsACharacterThatEndsTheText) {
    TextLayout layout;
    FontAtlas& atlas = FontAtlas::Shared();
    // The same layout object takes each update. The second differs from the first in width alone,
    // so a check for changes that left out the width would keep the old single line.
    layout.Update({"raise the back rest of the bed", {1, 1, 1, 1}, 40, 0}, atlas);
    EXPECT_EQ(layout.lineCount(), 1);
    layout.Update({"raise the back rest of the bed", {1, 1, 1, 1}, 40, 200}, atlas);
    EXPECT_EQ(layout.lineCount(), 3);
    // A multi-byte character as the last of the text is a character, not a malformed tail.
    layout.Update({"Tilt 15°", {1, 1, 1, 1}, 40, 0}, atlas);
    ASSERT_EQ(layout.glyphs().size(), 7u);
    // Compared with the atlas glyph because the count alone could not tell a degree sign from a
    // replacement drawn in its place.
    EXPECT_EQ(layout.glyphs().back().uvMin, atlas.Glyph(FontFace::regular, U'°').uvMin);
}

TEST(TextLayoutTest, ALabelIsLaidOutAgainWhenOnlyItsBoxChanges) {
    test::TestWorld world;
    TextLabel& label = world.Create("Label").AddComponent<TextLabel>();
    label.text = "raise the back rest of the bed";
    label.fontSize = 40;
    // A width of 0 sets no limit. Going on to 200 and then to 2000 shows that the label follows
    // its box both when it narrows and when it widens again.
    EXPECT_EQ(label.Layout(0).lineCount(), 1);
    EXPECT_EQ(label.Layout(200).lineCount(), 3);
    EXPECT_EQ(label.Layout(2000).lineCount(), 1);
}

} // namespace
} // namespace tavrel
