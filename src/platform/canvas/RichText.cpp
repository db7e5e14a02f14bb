/*
 * Splits marked-up text into visible runs and known tags in one pass from left to right.
 * ScanRichText holds the tag rules: it looks for a bracket pair, decides whether the name inside
 * is known, and hands runs and tags to two callbacks in text order. StripRichText and
 * TextLayout::Parse both read through it, so they agree on what is text. The runs and tag values
 * are views into the caller's text and last only as long as it does.
 */
#include "platform/canvas/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

namespace tavrel {

namespace {

// Style tags that may stand alone (<b>) and tags that need a value when they open (<size=40>).
constexpr std::array<std::string_view, 13> kFlagTags = {
    "b",    "i",         "u",         "s",       "mark",      "sup", "sub",
    "nobr", "lowercase", "uppercase", "allcaps", "smallcaps", "link"};
constexpr std::array<std::string_view, 20> kValueTags = {
    "color",  "size",        "alpha",       "font",   "material",    "align",  "cspace",
    "mspace", "voffset",     "line-height", "indent", "line-indent", "margin", "pos",
    "space",  "font-weight", "rotate",      "width",  "gradient",    "style"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // signed char gives for UTF-8 bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The tag's name: up to '=', a space or the end; `closing` when it starts with '/'.
std::string TagName(std::string_view inner, bool& closing) {
    closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    std::string name = Lower(inner.substr(0, inner.find_first_of("= ")));
    if (!name.empty() && name.back() == '/') name.pop_back(); // <br/>
    return name;
}

template <std::size_t N> bool In(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "<#ff8000>": a colour given by its value alone.
bool IsColorShorthand(std::string_view inner) {
    // Three, six or eight digits after the '#', the lengths ParseHex in TextLayout.cpp accepts.
    if (inner.size() != 4 && inner.size() != 7 && inner.size() != 9) return false;
    if (inner.front() != '#') return false;
    return std::all_of(inner.begin() + 1, inner.end(), [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

void ScanRichText(std::string_view text, const std::function<void(std::string_view)>& onText,
                  const std::function<void(const RichTextTag&)>& onTag) {
    bool noparse = false;
    std::size_t i = 0, plain = 0; // `plain`: where the text not yet handed out begins
    auto flush = [&](std::size_t end) {
        if (end > plain) onText(text.substr(plain, end - plain));
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i + 1);
        // With no '>' left nothing further can be a tag; the last flush hands out the rest as
        // text.
        if (close == std::string_view::npos) break;
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        if (inner.find('<') != std::string_view::npos) { // "a <b <i>": the first '<' is text
            ++i;
            continue;
        }
        RichTextTag tag;
        tag.name = TagName(inner, tag.closing);
        bool consumed = false;
        // Inside noparse only its closing tag counts, so an unclosed one leaves the rest of the
        // text literal.
        if (noparse) {
            consumed = tag.closing && tag.name == "noparse";
            if (consumed) noparse = false;
        } else if (tag.name == "noparse") {
            noparse = !tag.closing;
            consumed = true;
        } else if ((tag.name == "br" || tag.name == "sprite") && !tag.closing) {
            consumed = true;
        } else if (In(kFlagTags, tag.name)) {
            consumed = true;
        } else if (IsColorShorthand(inner)) {
            tag.name = "color";
            tag.value = inner;
            consumed = true;
        } else if (In(kValueTags, tag.name)) {
            // size=40 opens and /size closes, but a bare size has no value to apply and is shown
            // as written.
            consumed = tag.closing || inner.find('=') != std::string_view::npos;
        }
        // Only the '<' is stepped over and `plain` stays put, so the unknown tag becomes part of
        // the surrounding run.
        if (!consumed) {
            ++i;
            continue;
        }
        // The colour shorthand has its value by now; other opening tags take what follows the
        // first '='.
        if (tag.value.empty() && !tag.closing) {
            const auto equals = inner.find('=');
            if (equals != std::string_view::npos) tag.value = inner.substr(equals + 1);
            if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\''))
                tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
        flush(i);
        // noparse ends the run before it like other tags, but the callback is not told of it.
        if (tag.name != "noparse") onTag(tag);
        i = close + 1;
        plain = i;
    }
    flush(text.size());
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // Enough for the whole result: a tag adds nothing, or one character for a br that took at
    // least four.
    out.reserve(text.size());
    ScanRichText(
        text, [&](std::string_view piece) { out.append(piece); },
        [&](const RichTextTag& tag) {
            if (tag.name == "br") out += '\n';
        });
    return out;
}

} // namespace tavrel
