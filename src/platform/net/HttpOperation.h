#pragma once
// One request in flight. The client completes it exactly once, from its worker thread (or at once,
// on the sending thread, for a request refused before any I/O); any thread may wait on it.
#include "platform/net/HttpRequest.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tavrel::net {

class HttpClient;

class HttpOperation {
public:
    using Clock = std::chrono::steady_clock;

    HttpOperation() = default;
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    // True once the answer (or the network error) is in.
    bool IsDone() const;
    // Blocks until the operation is done or `deadline` passes; true when done. Returns as soon as the
    // answer is in, not at the next polling step. When it returns true, the completion callback given
    // to Send is already queued on the main-thread queue.
    bool WaitUntil(Clock::time_point deadline) const;
    // The outcome. Before IsDone() it reads as an empty response (no error, status 0); once done it
    // never changes, so the reference stays valid as long as the operation lives.
    const HttpResponse& Response() const;

private:
    friend class HttpClient;
    void Complete(std::shared_ptr<const HttpResponse> response);

    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    std::shared_ptr<const HttpResponse> response_; // set once, under mutex_
};

} // namespace tavrel::net
