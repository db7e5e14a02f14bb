/*
 * Turns marked-up text into positioned glyph quads, centred on the origin with y pointing up.
 * Update does nothing when its input is unchanged; otherwise Parse flattens the text into chars_,
 * one styled entry per code point, and Place breaks these into lines, cuts what is too tall and
 * writes glyphs_. Place may shorten chars_ and add an ellipsis, so it needs a fresh Parse before
 * each run. The small parsers at the top read UTF-8 and tag values, and report a bad value by
 * returning false.
 */
#include "platform/canvas/TextLayout.h"

#include "platform/canvas/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrel {

namespace {

// One UTF-8 sequence from `at`; malformed bytes read as U+FFFD, so a bad label shows '?'.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    // At least one byte is consumed whatever it holds, which is what ends the loop in Parse.
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload: five bits for one extra byte, four for two, three
    // for three. C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
    char32_t code = byte & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        // `at` stays on the offending byte, so it is read afresh as the start of the next
        // character.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

bool ParseHex(std::string_view digits, Color& color) {
    // `color` is written only on success, so a caller's value survives a bad string.
    if (digits.empty() || digits.front() != '#') return false;
    digits.remove_prefix(1);
    unsigned value = 0;
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Parsing must reach the end, or a string such as #12g456 would pass as its first two digits.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    if (digits.size() == 3) {
        color = {((value >> 8) & 0xF) / 15.0f, ((value >> 4) & 0xF) / 15.0f, (value & 0xF) / 15.0f, 1};
    } else {
        const float alpha = digits.size() == 8 ? (value & 0xFF) / 255.0f : 1.0f;
        // Drops the alpha byte so that red, green and blue sit in the same bits for both lengths:
        // ff800080 leaves ff8000, with alpha 128 / 255.
        if (digits.size() == 8) value >>= 8;
        color = {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f,
                 alpha};
    }
    return true;
}

bool ParseColor(std::string_view value, Color& color) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {{"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
                                   {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
                                   {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
                                   {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    // Names must match exactly, in lower case; anything else has to be a '#' colour.
    for (const Named& named : kNames)
        if (value == named.name) {
            color = named.color;
            return true;
        }
    return ParseHex(value, color);
}

// "40", "150%", "+10", "-4", "40px" relative to the label's own size; absolute sizes are scaled.
bool ParseSize(std::string_view value, float base, float scale, float& size) {
    if (value.empty()) return false;
    // With base 36 and scale 1, "40" gives 40, "+10" gives 46, "-4" gives 32 and "150%" gives 54.
    // A percent sign wins over a plus or minus.
    const bool relative = value.front() == '+' || value.front() == '-';
    const bool percent = value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    // std::from_chars accepts a minus sign but not a plus.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    // `base` has been shrunk with the label already, so only the absolute and signed numbers need
    // `scale`. At base 18 and scale 0.5, "40" gives 20, "+10" gives 23 and "150%" gives 27.
    size = percent ? base * number / 100.0f : relative ? base + number * scale : number * scale;
    size = std::max(size, 0.0f);
    return true;
}

} // namespace

void TextLayout::Update(const TextLayoutInput& input, FontAtlas& atlas) {
    // An input that affects the result must be both compared here and stored below, or changing it
    // would leave the old glyphs in place.
    if (input.text == text_ && input.color == color_ && input.fontSize == fontSize_ &&
        input.maxWidth == maxWidth_ && input.alignment == alignment_ && input.maxHeight == maxHeight_ &&
        input.markupScale == markupScale_)
        return;
    text_.assign(input.text);
    color_ = input.color;
    fontSize_ = input.fontSize;
    maxWidth_ = input.maxWidth;
    alignment_ = input.alignment;
    maxHeight_ = input.maxHeight;
    markupScale_ = input.markupScale;
    Parse(input);
    Place(input, atlas);
}

void TextLayout::Parse(const TextLayoutInput& input) {
    chars_.clear();
    // Each style tag pushes a value that its closing tag pops.
    std::vector<Color> colors{input.color};
    std::vector<float> alphas{1.0f};
    std::vector<float> sizes{input.fontSize};
    int bold = 0, italic = 0, underline = 0, strike = 0;
    ScanRichText(
        input.text,
        [&](std::string_view piece) {
            Color color = colors.back();
            // The alpha tag multiplies the colour's own alpha rather than replacing it.
            color.w *= alphas.back();
            // Bold adds 1 and italic adds 2, so the values of FontFace must keep that numbering.
            const auto face = static_cast<FontFace>((bold > 0 ? 1 : 0) + (italic > 0 ? 2 : 0));
            for (std::size_t at = 0; at < piece.size();)
                chars_.push_back(
                    {NextCodepoint(piece, at), face, color, sizes.back(), underline > 0, strike > 0});
        },
        [&](const RichTextTag& tag) {
            const int step = tag.closing ? -1 : 1;
            // Depths are counted, so text stays bold until the outermost b closes; a stray closing
            // tag leaves the depth at 0.
            auto count = [&](int& depth) { depth = std::max(depth + step, 0); };
            if (tag.name == "br") {
                // A line feed in the text itself arrives through the other callback with the same
                // code and breaks the line just as br does.
                chars_.push_back({U'\n', FontFace::regular, colors.back(), sizes.back(), false, false});
            } else if (tag.name == "b") {
                count(bold);
            } else if (tag.name == "i") {
                count(italic);
            } else if (tag.name == "u") {
                count(underline);
            } else if (tag.name == "s") {
                count(strike);
            } else if (tag.name == "color") {
                Color color;
                if (tag.closing) {
                    if (colors.size() > 1) colors.pop_back();
                } else if (ParseColor(tag.value, color)) {
                    colors.push_back(color);
                }
            } else if (tag.name == "alpha") {
                // The two digits are parsed as the red channel of a full colour: #80 becomes
                // #800000, and its x, 128 / 255, is the alpha.
                Color color;
                if (tag.closing) {
                    if (alphas.size() > 1) alphas.pop_back();
                } else if (tag.value.size() == 3 &&
                           ParseHex("#" + std::string(tag.value.substr(1)) + "0000", color)) {
                    alphas.push_back(color.x);
                }
            } else if (tag.name == "size") {
                float size = 0;
                if (tag.closing) {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (ParseSize(tag.value, input.fontSize, input.markupScale, size)) {
                    // Sizes are worked out from the label's size, not the enclosing tag's, so 50%
                    // inside 50% is still half, not a quarter.
                    sizes.push_back(size);
                }
            }
        });
}

void TextLayout::Place(const TextLayoutInput& input, FontAtlas& atlas) {
    glyphs_.clear();
    // Atlas metrics are for glyphs of this height; multiplying by size / baked brings them to the
    // drawn size.
    const float baked = atlas.pixelHeight();
    auto advance = [&](const StyledChar& c) { return atlas.Glyph(c.face, c.code).advance * c.size / baked; };

    // Break into lines: at newlines, and before a word that would cross the width.
    struct Line {
        std::size_t begin, end;
        float width = 0, size = 0;
    };
    std::vector<Line> lines;
    splitsWords_ = truncated_ = false;
    // Runs at least once, so empty text still yields one empty line, and so does the end of a text
    // that closes with a newline.
    for (std::size_t begin = 0;;) {
        Line line{begin, begin};
        float width = 0;
        std::size_t lastBreak = begin; // just after the last space of the line
        std::size_t at = begin;
        for (; at < chars_.size() && chars_[at].code != U'\n'; ++at) {
            // At 10 per character and a width of 45, "aa bb" crosses at the last b (50). The line
            // goes back to just after the space, and "bb" starts the next one.
            const float next = width + advance(chars_[at]);
            // The first character always fits, so every line makes progress.
            if (input.maxWidth > 0 && next > input.maxWidth && at > begin) {
                if (lastBreak > begin)
                    at = lastBreak; // wrap the whole word
                else if (chars_[at].code != U' ')
                    splitsWords_ = true;
                break;
            }
            width = next;
            if (chars_[at].code == U' ') lastBreak = at + 1;
        }
        line.end = at;
        // Trailing spaces at a wrap take no room.
        std::size_t visibleEnd = line.end;
        // The spaces stay in the line's range but not in its width, so they do not shift centred
        // or right-aligned text.
        while (visibleEnd > line.begin && chars_[visibleEnd - 1].code == U' ')
            --visibleEnd;
        for (std::size_t i = line.begin; i < visibleEnd; ++i)
            line.width += advance(chars_[i]);
        // The largest character sets the height of the whole line; an empty line takes the label's
        // size.
        for (std::size_t i = line.begin; i < line.end; ++i)
            line.size = std::max(line.size, chars_[i].size);
        if (line.size == 0) line.size = input.fontSize;
        lines.push_back(line);
        // A newline is skipped, while a wrap resumes at the first character not yet placed.
        if (at < chars_.size() && chars_[at].code == U'\n')
            begin = at + 1;
        else if (at < chars_.size())
            begin = at;
        else
            break;
    }

    auto heightOf = [&](const Line& line) { return line.size * atlas.lineHeight() / baked; };
    if (input.maxHeight > 0) {
        float kept = 0;
        std::size_t keep = 0;
        while (keep < lines.size() && (keep == 0 || kept + heightOf(lines[keep]) <= input.maxHeight))
            kept += heightOf(lines[keep++]);
        if (keep < lines.size()) {
            truncated_ = true;
            lines.resize(keep);
            Line& last = lines.back();
            // "…" in the style of the line's last character; characters give way until it fits.
            StyledChar ellipsis = chars_[last.end > last.begin ? last.end - 1 : last.begin];
            ellipsis.code = U'…';
            const float room = input.maxWidth > 0 ? input.maxWidth - advance(ellipsis) : 1e30f;
            std::size_t end = last.end;
            // Spaces go first, so the ellipsis sits right after a word.
            while (end > last.begin && chars_[end - 1].code == U' ')
                --end;
            float width = 0;
            for (std::size_t i = last.begin; i < end; ++i)
                width += advance(chars_[i]);
            // May empty the line; the ellipsis is then shown alone, even if it is wider than the
            // box.
            while (end > last.begin && width > room)
                width -= advance(chars_[--end]);
            // Everything after the cut is dropped. The earlier lines lie before it, so their
            // ranges still hold.
            chars_.resize(end);
            chars_.push_back(ellipsis);
            last.end = chars_.size();
            last.width = width + advance(ellipsis);
        }
    }

    float blockWidth = 0, blockHeight = 0;
    for (const Line& line : lines) {
        blockWidth = std::max(blockWidth, line.width);
        blockHeight += line.size * atlas.lineHeight() / baked;
    }
    // Without a width limit the widest line sets the box, and the alignment only moves the shorter
    // lines.
    const float boxWidth = input.maxWidth > 0 ? input.maxWidth : blockWidth;
    float top = blockHeight / 2;
    for (const Line& line : lines) {
        const float lineHeight = line.size * atlas.lineHeight() / baked;
        const float baseline = top - line.size * atlas.ascent() / baked;
        // In a box of 100, a line of 60 leaves 40 free: the pen starts at -50 for left, -30 for
        // centre and -10 for right.
        const float free = boxWidth - line.width;
        float pen = -boxWidth / 2 + (input.alignment == TextAlignment::left     ? 0
                                     : input.alignment == TextAlignment::center ? free / 2
                                                                                : free);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars_[i];
            const GlyphQuad& glyph = atlas.Glyph(c.face, c.code);
            const float scale = c.size / baked;
            const float width = glyph.advance * scale;
            // A glyph without ink, such as a space, gets no quad but still moves the pen.
            if (glyph.max.x > glyph.min.x)
                glyphs_.push_back({Vector2(pen, baseline) + glyph.min * scale,
                                   Vector2(pen, baseline) + glyph.max * scale, glyph.uvMin, glyph.uvMax,
                                   c.color, false});
            // Bars are made per character and span its full advance, so neighbouring ones meet. At
            // size 40 the bar is 2.4 thick, and the underline runs from 7.2 to 4.8 below the
            // baseline.
            const float bar = std::max(c.size * 0.06f, 0.5f);
            if (c.underline)
                glyphs_.push_back({{pen, baseline - c.size * 0.12f - bar},
                                   {pen + width, baseline - c.size * 0.12f},
                                   {},
                                   {},
                                   c.color,
                                   true});
            if (c.strike)
                glyphs_.push_back({{pen, baseline + c.size * 0.28f},
                                   {pen + width, baseline + c.size * 0.28f + bar},
                                   {},
                                   {},
                                   c.color,
                                   true});
            pen += width;
        }
        top -= lineHeight;
    }
    // The width is the box's, not the widest line's, when a limit is set; the height covers only
    // the lines that were kept.
    size_ = {boxWidth, blockHeight};
    lines_ = static_cast<int>(lines.size());
}

} // namespace tavrel
