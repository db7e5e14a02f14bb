/*
 * Turns one HTTP request into a record and renders it in two forms. Decode parses the body as
 * JSON, then parses the string in its "reportData" member a second time, and stops at the first
 * step that fails with whatever it has so far. ToJsonLine and ToReadableBlock only read that
 * record, so a request that could not be decoded is still written, with its raw body.
 */
#include "report-sink/RecordedRequest.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace tavrel::reportsink {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) {
    // Indent -1 keeps the result on one line, and false leaves non-ASCII text unescaped. The
    // replace handler matters because the default one throws on invalid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Strings without their quotes, so decoded text (Dokončeno) reads as text.
std::string Readable(const Json& value) {
    return value.is_string() ? value.get<std::string>() : Dump(value);
}

} // namespace

RecordedRequest RecordedRequest::Decode(std::string time, std::string method, std::string path,
                                        std::string contentType, std::string body) {
    // Values go in by position, so this must follow the member order in the struct. The last one,
    // idempotencyKey, starts empty for the caller to set.
    RecordedRequest recorded{std::move(time),
                             std::move(method),
                             std::move(path),
                             std::move(contentType),
                             std::move(body),
                             nullptr,
                             nullptr,
                             {},
                             {}};
    try {
        // Reads the member, since the parameter has been moved from.
        recorded.envelope = Json::parse(recorded.body);
    } catch (const Json::exception& error) {
        recorded.note = std::string("body is not JSON: ") + error.what();
        return recorded;
    }
    // JSON without a report is no mistake, so note stays empty.
    if (!recorded.envelope.is_object() || !recorded.envelope.contains("reportData")) return recorded;

    const Json& data = recorded.envelope["reportData"];
    if (!data.is_string()) {
        recorded.note = "reportData is not a string";
        return recorded;
    }
    try {
        recorded.report = Json::parse(data.get<std::string>());
    } catch (const Json::exception& error) {
        recorded.note = std::string("reportData is not JSON: ") + error.what();
    }
    return recorded;
}

std::string RecordedRequest::ToJsonLine() const {
    Json line = {{"time", time}, {"method", method}, {"path", path}, {"contentType", contentType},
                 {"body", body}, {"report", report}};
    if (!note.empty()) line["note"] = note;
    if (!idempotencyKey.empty()) line["idempotencyKey"] = idempotencyKey;
    return Dump(line);
}

std::string RecordedRequest::ToReadableBlock() const {
    std::ostringstream out;
    out << "== " << method << ' ' << path << "  (" << time << ")\n";
    out << "content type: " << (contentType.empty() ? "(none)" : contentType) << '\n';
    if (!idempotencyKey.empty()) out << "idempotency key: " << idempotencyKey << '\n';
    out << "body: " << body << '\n';
    if (envelope.is_object() && envelope.contains("reportData")) {
        for (const auto& [key, value] : envelope.items()) {
            if (key != "reportData") out << key << ": " << Readable(value) << '\n';
        }
    }
    // An object gets a line per member; other non-null JSON, such as [1,2], goes on one line.
    if (report.is_object()) {
        out << "report:\n";
        for (const auto& [key, value] : report.items())
            out << "  " << key << ": " << Readable(value) << '\n';
    } else if (!report.is_null()) {
        out << "report: " << Dump(report) << '\n';
    }
    if (!note.empty()) out << "note: " << note << '\n';
    out << '\n';
    return out.str();
}

std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second: 1700000000123 ms gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Fills the caller's buffer, as requests are handled on several threads and gmtime shares one.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace tavrel::reportsink
