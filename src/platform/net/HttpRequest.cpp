/*
 * Finds headers by a linear scan that ignores ASCII case, and turns an HTTP date into a system
 * clock time.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace tavrel::net {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folds only A to Z, so the match does not depend on the process locale.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [existingName, existingValue] : headers) {
        if (EqualsIgnoreCase(existingName, name)) {
            existingValue = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text) {
    const std::string copy(text);
    std::tm parts{};
    const char* end = ::strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    // The whole text must match: anything left after "GMT" makes it no date.
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the fields as UTC where mktime would apply the local zone, so "Sun, 06 Nov 1994
    // 08:49:37 GMT" gives 784111777 on every machine.
    const std::time_t when = ::timegm(&parts);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(when);
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [existingName, value] : headers)
        if (EqualsIgnoreCase(existingName, name)) return value;
    return {};
}

} // namespace tavrel::net
