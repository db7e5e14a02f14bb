#include "session/TileGameScore.h"

#include "platform/reflect/RecordJson.h"
#include "platform/reflect/Values.h"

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
    // The receiver expects its own spelling: fractional numbers always with a fraction, and an
    // absent text as "".
    RecordJsonFormat format;
    format.field = [](const FieldInfo& field, const void* value, std::string& out) {
        if (field.type == &ValueOf<float>()) {
            AppendFloat(out, *static_cast<const float*>(value));
            return true;
        }
        if (field.type == &ValueOf<std::optional<std::string>>() &&
            !static_cast<const std::optional<std::string>*>(value)->has_value()) {
            out += "\"\"";
            return true;
        }
        return false;
    };
    return RecordToJson(*this, format);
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
