/*
 * Hands one response from the completing thread to the waiting ones, with a non-null response_
 * under mutex_ as the sign of completion.
 */
#include "platform/net/HttpOperation.h"

namespace tavrel::net {

bool HttpOperation::IsDone() const {
    std::lock_guard lock(mutex_);
    return response_ != nullptr;
}

bool HttpOperation::WaitUntil(Clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return done_.wait_until(lock, deadline, [this] { return response_ != nullptr; });
}

const HttpResponse& HttpOperation::Response() const {
    static const HttpResponse pending;
    std::lock_guard lock(mutex_);
    return response_ ? *response_ : pending;
}

void HttpOperation::Complete(std::shared_ptr<const HttpResponse> response) {
    {
        std::lock_guard lock(mutex_);
        // A later completion is ignored, so a reference handed out by Response() is never left
        // dangling.
        if (response_) return;
        response_ = std::move(response);
    }
    done_.notify_all();
}

} // namespace tavrel::net
