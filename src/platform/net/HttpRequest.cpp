#include "platform/net/HttpRequest.h"

#include <algorithm>

namespace tavrel::net {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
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

} // namespace tavrel::net
