#include "platform/canvas/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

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
    if (inner.size() != 4 && inner.size() != 7 && inner.size() != 9) return false;
    if (inner.front() != '#') return false;
    return std::all_of(inner.begin() + 1, inner.end(), [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool noparse = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            out += text[i++];
            continue;
        }
        const auto close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        if (inner.find('<') != std::string_view::npos) { // "a <b <i>": the first '<' is text
            out += text[i++];
            continue;
        }
        bool closing = false;
        const std::string name = TagName(inner, closing);
        bool consumed = false;
        if (noparse) {
            if (closing && name == "noparse") {
                noparse = false;
                consumed = true;
            }
        } else if (name == "noparse") {
            noparse = !closing;
            consumed = true;
        } else if (name == "br" && !closing) {
            out += '\n';
            consumed = true;
        } else if (name == "sprite" && !closing) {
            consumed = true; // an inline icon: no text of its own
        } else if (In(kFlagTags, name) || IsColorShorthand(inner)) {
            consumed = true;
        } else if (In(kValueTags, name)) {
            consumed = closing || inner.find('=') != std::string_view::npos;
        }
        if (consumed)
            i = close + 1;
        else
            out += text[i++];
    }
    return out;
}

} // namespace tavrel
