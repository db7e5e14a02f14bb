#pragma once
// The two plain records that cross the HTTP layer: what to send and what came back.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel::net {

struct HttpRequest {
    // "POST", "PUT" or "GET"; anything else ends as a network error without a transfer.
    std::string method = "GET";
    // Absolute http:// or https:// address; other schemes are refused before any I/O.
    std::string url;
    // Sent as is, byte for byte (POST and PUT); ignored for GET.
    std::string body;
    // Sent in this order. Names and values may not contain CR or LF.
    std::vector<std::pair<std::string, std::string>> headers;

    // Replaces a header of the same name (ASCII case-insensitive) or appends it.
    void SetHeader(std::string_view name, std::string_view value);
};

struct HttpResponse {
    // True when no HTTP answer was obtained (refused, unresolvable, reset, refused URL, body too large).
    // An answer with any status, 404 and 500 included, is not a network error.
    bool networkError = false;
    // The request was refused before any I/O (bad address or scheme, bad header): sending it again
    // would fail the same way.
    bool refusedBeforeSending = false;
    // Human-readable reason when networkError is set; empty otherwise.
    std::string errorText;
    // HTTP status of the answer; 0 when there was none.
    long status = 0;
    // Answer body as received (bytes, not validated as text).
    std::string body;
    // Header lines of the final answer, in order, names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> headers;

    // For a diagnosis: where a transfer that got no answer stopped, how long each stage took from the
    // start (seconds; 0 for a stage not reached) and the address connected to (the proxy's, when one
    // is used).
    enum class Stage { None, Resolve, Connect, Tls, Answer };
    Stage failedAt = Stage::None;
    struct Timings {
        double resolve = 0;
        double connect = 0;
        double tls = 0;
        double total = 0;
    } timings;
    std::string remoteAddress;

    // The first header of that name (ASCII case-insensitive), or "".
    std::string Header(std::string_view name) const;
};

// The time an HTTP date header names (the "Sun, 06 Nov 1994 08:49:37 GMT" form servers send), or
// nothing when the text is not one.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text);

} // namespace tavrel::net
