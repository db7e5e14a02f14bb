#pragma once
// The mark-up of text labels: <b>, <i>, <u>, <s>, <color=#ff0000>, <size=40>, <alpha=#80>,
// <br>, <noparse>...</noparse> and the other style tags a label understands. Anything between
// angle brackets that is not a known tag is shown as written ("a < b", "<unknown>").
#include <functional>
#include <string>
#include <string_view>

namespace tavrel {

struct RichTextTag {
    std::string name;       // lower case; "color" for the <#rrggbb> shorthand
    std::string_view value; // after '=', quotes removed; the colour itself for the shorthand
    bool closing = false;
};

// Hands out, in order, the runs of text a reader sees and the known tags between them. <noparse>
// is handled here: what it encloses arrives as text.
void ScanRichText(std::string_view text, const std::function<void(std::string_view)>& onText,
                  const std::function<void(const RichTextTag&)>& onTag);

// The text a reader sees: known tags removed, <br> as a line break, text inside <noparse> kept
// verbatim.
std::string StripRichText(std::string_view text);

} // namespace tavrel
