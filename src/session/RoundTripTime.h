#pragma once
// ISO 8601 local time that reads back to the same instant: seven fractional digits (100 ns ticks)
// and the zone offset in force at that instant, e.g. 2024-03-05T14:07:09.1234567+01:00.
#include <chrono>
#include <string>

namespace tavrel {

// Uses the process's local zone (TZ), including daylight saving at `when`.
std::string FormatRoundTripLocalTime(std::chrono::system_clock::time_point when);

} // namespace tavrel
