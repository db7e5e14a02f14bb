/*
 * Splits an instant into a whole second, broken down in the process's zone, and a remainder in 100
 * ns ticks, then prints both with the zone offset.
 */
#include "session/RoundTripTime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tavrel {

std::string FormatRoundTripLocalTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Floor, not truncate: an instant before 1970 still has a fraction in [0, 1) s.
    const auto seconds = floor<std::chrono::seconds>(when);
    // The remainder is in [0, 1) s, so the count fits seven digits: 0.25 s gives 2500000.
    const auto ticks = duration_cast<Ticks>(when - seconds).count();
    const std::time_t whole = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    std::tm local{};
    localtime_r(&whole, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absMinutes = std::labs(offsetMinutes);
    char text[64];
    // The sign is printed apart from the hours, as -30 minutes divided by 60 is 0 and would lose
    // it.
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                                     local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec, static_cast<long long>(ticks),
                                     offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace tavrel
