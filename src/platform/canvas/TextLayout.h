#pragma once
// Rich text turned into positioned glyphs: the mark-up split into styled runs (<b>, <i>, <u>, <s>,
// <color>, <alpha>, <size>, <br>), words wrapped to a width and lines aligned. Positions are in
// font points from the block's centre, y up; the caller scales them into metres.
#include "platform/assets/Texture.h"
#include "platform/canvas/FontAtlas.h"
#include "platform/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class TextAlignment { left = 0, center = 1, right = 2 };

struct LaidGlyph {
    Vector2 min, max; // points
    Vector2 uvMin, uvMax;
    Color color;
    bool solid = false; // an underline or strike-through bar: plain colour, no glyph
};

struct TextLayoutInput {
    std::string_view text;
    Color color{1, 1, 1, 1};
    float fontSize = 36;
    float maxWidth = 0; // points; 0: lines break only at <br> and newlines
    TextAlignment alignment = TextAlignment::center;
    // Points; 0: no limit. Lines below it are dropped and the last kept one ends with "…".
    float maxHeight = 0;
    // Multiplies the absolute sizes of <size=N> tags, so mark-up shrinks with a shrunk label.
    float markupScale = 1;
};

class TextLayout {
public:
    // Lays out `input` unless it is what was laid out last time: re-laying out allocates, reusing
    // does not.
    void Update(const TextLayoutInput& input, FontAtlas& atlas);
    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    Vector2 size() const { return size_; } // of the whole block, points
    int lineCount() const { return lines_; }
    // Lines were dropped to keep within maxHeight.
    bool truncated() const { return truncated_; }
    // A word longer than maxWidth had to be broken inside.
    bool splitsWords() const { return splitsWords_; }

private:
    struct StyledChar {
        char32_t code;
        FontFace face;
        Color color;
        float size;
        bool underline, strike;
    };
    void Parse(const TextLayoutInput& input);
    void Place(const TextLayoutInput& input, FontAtlas& atlas);

    std::string text_;
    Color color_{0};
    float fontSize_ = -1, maxWidth_ = -1, maxHeight_ = -1, markupScale_ = -1;
    TextAlignment alignment_ = TextAlignment::center;
    std::vector<StyledChar> chars_;
    std::vector<LaidGlyph> glyphs_;
    Vector2 size_{0};
    int lines_ = 0;
    bool truncated_ = false, splitsWords_ = false;
};

} // namespace tavrel
