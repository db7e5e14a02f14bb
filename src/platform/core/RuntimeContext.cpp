/*
 * Counts outside work under a mutex, lets a caller wait for the count to reach zero, and takes
 * services down.
 */
#include "platform/core/RuntimeContext.h"

namespace tavrel {

RuntimeContext::~RuntimeContext() {
    // Popped one at a time because a vector does not promise in which order it destroys its
    // elements.
    while (!services_.empty())
        services_.pop_back();
}

void RuntimeContext::BeginOutsideWork() {
    std::lock_guard lock(workMutex_);
    ++inFlight_;
}

void RuntimeContext::EndOutsideWork() {
    {
        std::lock_guard lock(workMutex_);
        --inFlight_;
    }
    workDone_.notify_all();
}

int RuntimeContext::outsideWorkInFlight() const {
    std::lock_guard lock(workMutex_);
    return inFlight_;
}

bool RuntimeContext::WaitWhileOutsideWork(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(workMutex_);
    return workDone_.wait_until(lock, until, [this] { return inFlight_ == 0; });
}

} // namespace tavrel
