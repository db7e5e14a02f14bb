#pragma once
// The mark-up of text labels: <b>, <i>, <u>, <s>, <color=#ff0000>, <size=40>, <alpha=#80>,
// <br>, <noparse>...</noparse> and the other style tags a label understands. Anything between
// angle brackets that is not a known tag is shown as written ("a < b", "<unknown>").
#include <string>
#include <string_view>

namespace tavrel {

// The text a reader sees: known tags removed, <br> as a line break, text inside <noparse> kept
// verbatim.
std::string StripRichText(std::string_view text);

} // namespace tavrel
