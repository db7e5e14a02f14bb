#pragma once
// The triggers of the animated sphere that covers the view during teleports and cuts.
namespace tavrel {

inline constexpr const char* kCover = "Up";
inline constexpr const char* kUncover = "Down";

} // namespace tavrel
