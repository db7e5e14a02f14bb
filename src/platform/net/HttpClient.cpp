#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/core/RuntimeContext.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace tavrel::net {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
// The worker sleeps this long at most when nothing happens; new requests and curl's own timers wake
// it earlier, so this only bounds how long an idle poll lasts.
constexpr int kIdlePollMs = 1000;
// Headers kept of one answer; curl itself bounds the size of each line.
constexpr std::size_t kMaxResponseHeaders = 100;

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// libcurl takes C strings, so a NUL would silently cut an address or a header; CR and LF would split
// a header into two. Tab is the one control character a header value may carry.
bool HasControlCharacter(std::string_view text, bool allowTab = false) {
    return std::any_of(text.begin(), text.end(), [allowTab](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !(allowTab && c == '\t')) || byte == 0x7F;
    });
}

// Checks what libcurl would otherwise accept too generously: a missing scheme (curl guesses http),
// other schemes (file:// would read or write local files), and headers that would smuggle lines.
std::string ValidateRequest(const HttpRequest& request) {
    if (request.method != "POST" && request.method != "PUT" && request.method != "GET")
        return "unsupported HTTP method \"" + request.method + "\"";
    if (request.url.empty()) return "empty URL";
    if (HasControlCharacter(request.url)) return "malformed URL: contains a control character";
    if (request.url.find(' ') != std::string::npos) return "malformed URL: contains white space";

    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::string error;
    if (CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, request.url.c_str(), 0); rc != CURLUE_OK) {
        error = std::string("malformed URL \"") + request.url + "\": " + curl_url_strerror(rc);
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            error = "malformed URL \"" + request.url + "\": no scheme";
        } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
            error = std::string("unsupported URL scheme \"") + scheme + "\" (only http and https)";
        } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
            error = "malformed URL \"" + request.url + "\": no host";
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    if (!error.empty()) return error;

    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasControlCharacter(name) || HasControlCharacter(value, /*allowTab=*/true) ||
            name.find(':') != std::string::npos)
            return "invalid header \"" + name + "\"";
    }
    return {};
}

// libcurl takes a proxy from the environment as command-line tools do, and a launcher on a ward
// network may rely on that, so it is kept; but the log says so when a client starts, or nobody would
// know where the reports went. Only the variable is named: its value may carry a password. (libcurl ignores
// an upper-case HTTP_PROXY, which web servers set from a request header.)
void LogProxyEnvironment() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const char* exceptions = std::getenv("no_proxy") ? std::getenv("no_proxy") : std::getenv("NO_PROXY");
        Debug::Log(std::string("HTTP: requests go through the proxy set in ") + name +
                   (exceptions && *exceptions ? " (except the hosts in no_proxy)" : ""));
    }
}

// What a diagnosis needs of a finished transfer: the stage it stopped at, the time of each stage and
// the address it reached.
void Diagnose(CURL* easy, CURLcode result, bool https, HttpResponse& response) {
    curl_off_t resolve = 0, connect = 0, tls = 0, total = 0;
    curl_easy_getinfo(easy, CURLINFO_NAMELOOKUP_TIME_T, &resolve);
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
    curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &tls);
    curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &total);
    response.timings = {resolve / 1e6, connect / 1e6, tls / 1e6, total / 1e6};
    char* ip = nullptr;
    long port = 0;
    if (curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip && *ip &&
        curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &port) == CURLE_OK)
        response.remoteAddress = std::string(ip) + ":" + std::to_string(port);
    using Stage = HttpResponse::Stage;
    switch (result) {
    case CURLE_OK:
        response.failedAt = Stage::None;
        return;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        response.failedAt = Stage::Resolve;
        return;
    case CURLE_COULDNT_CONNECT:
        response.failedAt = Stage::Connect;
        return;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        response.failedAt = Stage::Tls;
        return;
    default:
        // A time-out or a reset: the first stage that never completed.
        response.failedAt = connect == 0 ? Stage::Connect : (https && tls == 0 ? Stage::Tls : Stage::Answer);
    }
}

std::shared_ptr<const HttpResponse> NetworkError(std::string text) {
    auto response = std::make_shared<HttpResponse>();
    response->networkError = true;
    response->errorText = std::move(text);
    return response;
}

} // namespace

std::string HttpClient::ProxyVariableFor(std::string_view scheme) {
    std::vector<const char*> names;
    if (scheme == "https")
        names = {"https_proxy", "HTTPS_PROXY"};
    else
        names = {"http_proxy"};
    for (const char* fallback : {"all_proxy", "ALL_PROXY"})
        names.push_back(fallback);
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value) return name;
    return {};
}

struct HttpClient::Transfer {
    HttpRequest request;
    Completion onComplete;
    MainThreadQueue* queue = nullptr;
    std::optional<OutsideWork> inFlight; // from the moment it is queued until its callback is posted
    std::shared_ptr<HttpOperation> operation;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::size_t maxBody = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // The callback is queued before the operation reads as done, so a thread that saw WaitUntil
    // succeed and then drains the main-thread queue runs it in that same drain.
    void Finish(std::shared_ptr<const HttpResponse> response) {
        if (onComplete) queue->Post([callback = std::move(onComplete), response] { callback(*response); });
        operation->Complete(std::move(response));
        inFlight.reset();
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (self->body.size() + bytes > self->maxBody) {
            self->bodyTooLarge = true;
            return 0; // makes curl end the transfer with a write error
        }
        self->body.append(data, bytes);
        return bytes;
    }

    // One header line at a time; a status line starts a new answer (an interim 1xx or a proxy's
    // CONNECT reply comes before the final one), so only the final answer's headers remain.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            self->responseHeaders.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            if (self->responseHeaders.size() < kMaxResponseHeaders)
                self->responseHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return bytes;
    }
};

HttpClient::HttpClient(RuntimeContext& context) : HttpClient(context, Options{}) {}

HttpClient::HttpClient(RuntimeContext& context, Options options) : context_(context), options_(options) {
    LogProxyEnvironment();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(Multi(multi_));
    worker_.join();
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Completion onComplete) {
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = std::make_shared<HttpOperation>();
    transfer->onComplete = std::move(onComplete);
    transfer->maxBody = options_.maxResponseBytes;
    transfer->queue = &context_.mainThread();
    auto operation = transfer->operation;

    if (std::string error = ValidateRequest(request); !error.empty()) {
        auto refused = std::make_shared<HttpResponse>(*NetworkError(std::move(error)));
        refused->refusedBeforeSending = true;
        transfer->Finish(std::move(refused));
        return operation;
    }
    transfer->request = std::move(request);
    transfer->inFlight.emplace(context_);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            transfer->Finish(NetworkError("HTTP client is shutting down"));
            return operation;
        }
        queued_.push_back(std::move(transfer));
        ++inFlight_;
    }
    curl_multi_wakeup(Multi(multi_));
    return operation;
}

void HttpClient::Run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> starting;
        bool abandon = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            abandon = abandonRequested_;
            if (!abandon) starting.swap(queued_);
        }
        if (abandon) {
            AbandonAll("abandoned: no answer before the application ended", /*keepCallbacks=*/true);
            {
                std::lock_guard lock(mutex_);
                abandonRequested_ = false;
            }
            idle_.notify_all();
            continue;
        }
        for (auto& transfer : starting)
            Start(std::move(transfer));

        int stillRunning = 0;
        curl_multi_perform(Multi(multi_), &stillRunning);
        CollectFinished();
        curl_multi_poll(Multi(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }

    // Nobody will drain callbacks for a client that is going away (often the process is exiting), so
    // only the waiters are told.
    AbandonAll("HTTP client shut down before the answer arrived", /*keepCallbacks=*/false);
}

void HttpClient::AbandonAll(std::string_view reason, bool keepCallbacks) {
    std::vector<std::unique_ptr<Transfer>> abandoned;
    {
        std::lock_guard lock(mutex_);
        abandoned.swap(queued_);
    }
    for (auto& transfer : running_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        abandoned.push_back(std::move(transfer));
    }
    running_.clear();
    for (auto& transfer : abandoned) {
        if (!keepCallbacks) transfer->onComplete = nullptr;
        Finish(std::move(transfer), NetworkError(std::string(reason)));
    }
}

void HttpClient::Finish(std::unique_ptr<Transfer> transfer, std::shared_ptr<const HttpResponse> response) {
    transfer->Finish(std::move(response));
    transfer.reset();
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    idle_.notify_all();
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

std::size_t HttpClient::Settle(HttpOperation::Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    if (idle_.wait_until(lock, deadline, [this] { return inFlight_ == 0; })) return 0;
    const std::size_t abandoned = inFlight_;
    abandonRequested_ = true;
    lock.unlock();
    curl_multi_wakeup(Multi(multi_));
    lock.lock();
    idle_.wait(lock, [this] { return !abandonRequested_ || stopping_; });
    return abandoned;
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        Finish(std::move(transfer), NetworkError("could not create a transfer"));
        return;
    }
    transfer->easy = easy;
    const HttpRequest& request = transfer->request;

    // curl adds a form content type to bodies and an Expect header to large ones; the body is raw
    // and the request should carry only what the caller set, so both are suppressed unless given.
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        hasContentType = hasContentType || lower == "content-type";
    }
    if (!hasContentType && request.method != "GET")
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options_.transferTimeoutMs);
    set(CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTPHEADER, transfer->headers);
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_HEADERFUNCTION, &Transfer::Header);
    set(CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    if (request.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "PUT") set(CURLOPT_CUSTOMREQUEST, "PUT");
        set(CURLOPT_POSTFIELDS, request.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (rc != CURLE_OK) {
        Finish(std::move(transfer),
               NetworkError(std::string("could not set up the request: ") + curl_easy_strerror(rc)));
        return;
    }
    if (CURLMcode mrc = curl_multi_add_handle(Multi(multi_), easy); mrc != CURLM_OK) {
        Finish(std::move(transfer),
               NetworkError(std::string("could not start the request: ") + curl_multi_strerror(mrc)));
        return;
    }
    running_.push_back(std::move(transfer));
}

void HttpClient::CollectFinished() {
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(Multi(multi_), easy);

        auto found = std::find_if(running_.begin(), running_.end(),
                                  [easy](const auto& transfer) { return transfer->easy == easy; });
        if (found == running_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*found);
        running_.erase(found);

        auto response = std::make_shared<HttpResponse>();
        Diagnose(easy, result, transfer->request.url.rfind("https://", 0) == 0, *response);
        if (transfer->bodyTooLarge) {
            response->failedAt = HttpResponse::Stage::Answer;
            response->networkError = true;
            response->errorText = "response body larger than " + std::to_string(transfer->maxBody) + " bytes";
        } else if (result != CURLE_OK) {
            response->networkError = true;
            response->errorText = curl_easy_strerror(result);
            if (transfer->errorBuffer[0] != '\0')
                response->errorText += std::string(": ") + transfer->errorBuffer;
        } else {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response->status);
            response->body = std::move(transfer->body);
            response->headers = std::move(transfer->responseHeaders);
        }
        Finish(std::move(transfer), std::move(response));
    }
}

} // namespace tavrel::net
