/*
 * Checks the text FormatRoundTripLocalTime writes: local date and time, seven fractional digits
 * and the offset from UTC. The result depends on the process's TZ setting, so each test holds a
 * ScopedTimeZone while it formats.
 */
#include "session/RoundTripTime.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <regex>

namespace tavrel {
namespace {

using namespace std::chrono;

// 2024-03-05 13:07:09.1234567 UTC
const system_clock::time_point kInstant = sys_days{year{2024} / 3 / 5} + 13h + 7min + 9s +
                                          duration_cast<system_clock::duration>(nanoseconds(123456700));

TEST(RoundTripTime, WritesLocalTimeWithItsOffset) {
    struct Case {
        const char* tz;
        system_clock::time_point when;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"UTC0", kInstant, "2024-03-05T13:07:09.1234567+00:00"},
        {"CET-1", kInstant, "2024-03-05T14:07:09.1234567+01:00"},
        {"EST5", kInstant, "2024-03-05T08:07:09.1234567-05:00"},
        {"<+0530>-5:30", kInstant, "2024-03-05T18:37:09.1234567+05:30"},
        {"<-0330>3:30", kInstant, "2024-03-05T09:37:09.1234567-03:30"},
        // The offset is the one in force at that instant, daylight saving included.
        {"CET-1CEST,M3.5.0,M10.5.0/3", kInstant + days(120), "2024-07-03T15:07:09.1234567+02:00"},
        // Crossing midnight into the previous day and month.
        {"EST5", sys_days{year{2024} / 3 / 1} + 2h, "2024-02-29T21:00:00.0000000-05:00"},
        // Before 1970 the fraction still counts forward from the whole second.
        {"UTC0", sys_days{year{1970} / 1 / 1} - 500ms, "1969-12-31T23:59:59.5000000+00:00"},
    };
    for (const auto& c : cases) {
        // Created before formatting and destroyed at the end of each pass, so no zone leaks into
        // the next case. With CET-1, 13:07 UTC must read 14:07 and end in +01:00.
        test::ScopedTimeZone zone(c.tz);
        EXPECT_EQ(FormatRoundTripLocalTime(c.when), c.expected) << "TZ=" << c.tz;
    }
}

TEST(RoundTripTime, NowParsesBackWithTheZoneOffset) {
    test::ScopedTimeZone zone("<+0245>-2:45");
    const std::string text = FormatRoundTripLocalTime(system_clock::now());
    std::smatch m;
    // The whole text must match, so a missing digit or trailing character fails; asserting here
    // keeps the group below from being read after a failed match.
    ASSERT_TRUE(std::regex_match(
        text, m, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{7})([+-]\d\d:\d\d))")))
        << text;
    // Minutes that are not zero show that the offset is not rounded to whole hours.
    EXPECT_EQ(m[8], "+02:45");
}

} // namespace
} // namespace tavrel
