#include "session/TileGameScore.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>

namespace tavrel {

std::string FormatDefaultLocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, length);
}

TileGameScore::TileGameScore() : DateAndTime(FormatDefaultLocalTime(std::time(nullptr))) {}

namespace {
void AppendString(std::string& out, const std::optional<std::string>& value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    if (value) {
        for (const char c : *value) {
            const auto code = static_cast<unsigned char>(c);
            switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (code < 0x20) {
                    out += "\\u00";
                    out += kHex[code >> 4];
                    out += kHex[code & 0xF];
                } else {
                    out += c;
                }
            }
        }
    }
    out += '"';
}

// Shortest text that reads back as the same float, with ".0" added to whole numbers so the
// receiver always sees a fractional number (125.0, not 125).
void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        // JSON has no spelling for these; null is what receivers of JSON expect instead.
        out += "null";
        return;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    out += written;
    if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}
} // namespace

std::string TileGameScore::ToJson() const {
    std::string out = "{\"OdkryvaniId\":";
    out += std::to_string(OdkryvaniId);
    out += ",\"DateAndTime\":";
    AppendString(out, DateAndTime);
    out += ",\"GameTime\":";
    AppendFloat(out, GameTime);
    out += ",\"AppTime\":";
    AppendFloat(out, AppTime);
    out += ",\"FinalResult\":";
    AppendString(out, FinalResult);
    out += '}';
    return out;
}

} // namespace tavrel

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(TileGameScore) {
    registry.Record<TileGameScore>("TileGameScore")
        .TAVREL_FIELD(OdkryvaniId)
        .TAVREL_FIELD(DateAndTime)
        .TAVREL_FIELD(GameTime)
        .TAVREL_FIELD(AppTime)
        .TAVREL_FIELD(FinalResult);
}

} // namespace tavrel
