#pragma once
// The session's score record: the guided task fills it, the report upload sends its JSON text.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tavrel {

struct TileGameScore {
    // Creates the record with DateAndTime set to the local date and time now.
    TileGameScore();

    // Identifier of the scored task. Default 0.
    std::int32_t OdkryvaniId = 0;
    // When the score was taken. At creation the local time as "MM/DD/YYYY hh:mm:ss"; the guided
    // task replaces it with the round-trip form before sending.
    std::optional<std::string> DateAndTime;
    // Playing time in whole seconds. Default 0.
    float GameTime = 0.0f;
    // Application time. Default 0; nothing sets it.
    float AppTime = 0.0f;
    // "Dokončeno" or "Nedokončeno". Default absent.
    std::optional<std::string> FinalResult;

    // The compact JSON text the report carries: members in field order, no white space, floats
    // always with a fractional part, absent strings as "". Non-ASCII text stays UTF-8; the report
    // envelope escapes it.
    std::string ToJson() const;
};

// The local date and time of `when` in the record's creation form, "MM/DD/YYYY hh:mm:ss".
std::string FormatDefaultLocalTime(std::time_t when);

} // namespace tavrel
