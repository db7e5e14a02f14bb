#pragma once
// One request as the report sink saw it, with the score report decoded when the body carries one.
// A report envelope is JSON whose "reportData" member is a string holding JSON a second time.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tavrel::reportsink {

struct RecordedRequest {
    std::string time; // UTC, ISO 8601 with milliseconds
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
    nlohmann::ordered_json envelope; // the body parsed as JSON, or null when it is not JSON
    nlohmann::ordered_json report;   // the decoded "reportData", or null
    std::string note;                // why there is no report although the body looked like one
    std::string idempotencyKey;      // the Idempotency-Key header; "" when there was none

    // Never throws on bad input: what cannot be decoded stays null and is explained in `note`.
    static RecordedRequest Decode(std::string time, std::string method, std::string path,
                                  std::string contentType, std::string body);

    // {"time","method","path","contentType","body","report"[,"note"][,"idempotencyKey"]}, on one line. Bytes
    // that are not UTF-8 are replaced rather than refused, so every request gets its line.
    std::string ToJsonLine() const;
    // Several lines for a person watching the terminal; ends with a blank line.
    std::string ToReadableBlock() const;
};

// The current time in the form used for `time`.
std::string UtcTimestamp();

} // namespace tavrel::reportsink
