#pragma once
// HTTP client for the runtime: one worker thread drives every transfer, so a request never blocks
// the frame loop and a caller that has to wait (the bounded report wait) can do so on the operation
// without stalling the transfer itself.
//
// Settings the application relies on: connect time-out 10 s, a whole transfer at most 60 s and
// ended sooner when under 1 byte a second moves for 15 s (a server that accepts and never answers
// must not hold a request, or the outbox's resends behind it, for ever), certificate checks on, only
// http and https, no redirects followed, response body kept in memory up to a cap, the proxy of the
// environment (http_proxy, https_proxy, all_proxy, no_proxy) honoured and named in the log.
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavrel {
class RuntimeContext;
}

namespace tavrel::net {

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    struct Options {
        long connectTimeoutMs = 10'000;                  // time to establish the connection
        std::size_t maxResponseBytes = 16 * 1024 * 1024; // larger answers end as a network error
        long transferTimeoutMs = 60'000;                 // the whole request, connection included
        long lowSpeedBytesPerSecond = 1;                 // slower than this for lowSpeedSeconds ends it
        long lowSpeedSeconds = 15;
    };

    // Completions go to the context's main-thread queue, and a request counts as the context's
    // outside work while it is in flight. A runtime's own client is context.Service<HttpClient>().
    explicit HttpClient(RuntimeContext& context);
    HttpClient(RuntimeContext& context, Options options);
    // Stops the worker. Transfers still running are abandoned: their operations complete with a
    // network error so waiters wake, and their callbacks are dropped (nobody would run them). An
    // application that wants every outcome handled calls Settle first.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts `request` and returns at once; thread-safe. When the transfer ends, `onComplete` (may be
    // empty) is posted to the context's main-thread queue, so it runs on the main thread at a later drain. A
    // request that cannot be made (bad URL or scheme, unknown method, CR/LF in a header) completes at once as
    // a network error, without touching the network or the file system; its callback is still posted.
    std::shared_ptr<HttpOperation> Send(HttpRequest request, Completion onComplete = {});

    // Waits until every request sent so far has completed, or until `deadline`. Requests still
    // running then are abandoned: they complete as network errors saying so, and their callbacks are
    // posted like any other, for the caller's last drain. Returns how many were abandoned.
    std::size_t Settle(HttpOperation::Clock::time_point deadline);
    // Requests queued or on the wire.
    std::size_t InFlight() const;
    // The context whose main thread runs the completions.
    RuntimeContext& context() const { return context_; }

    const Options& options() const { return options_; }

    // The environment variable whose proxy a request of `scheme` ("http" or "https") goes through, as
    // libcurl chooses it, or "" when none is set (no_proxy may still exempt a host).
    static std::string ProxyVariableFor(std::string_view scheme);

private:
    struct Transfer; // one request and its curl state; defined with the worker

    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    void CollectFinished();
    // Completes a transfer that was counted as in flight.
    void Finish(std::unique_ptr<Transfer> transfer, std::shared_ptr<const HttpResponse> response);
    void AbandonAll(std::string_view reason, bool keepCallbacks);

    RuntimeContext& context_;
    Options options_;
    void* multi_ = nullptr; // CURLM*, touched only by the worker except for the thread-safe wake-up
    mutable std::mutex mutex_;
    std::condition_variable idle_;                   // inFlight_ fell to 0, or abandonment done
    bool stopping_ = false;                          // guarded by mutex_
    bool abandonRequested_ = false;                  // guarded by mutex_
    std::size_t inFlight_ = 0;                       // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> queued_;  // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> running_; // worker only
    std::thread worker_;
};

} // namespace tavrel::net
