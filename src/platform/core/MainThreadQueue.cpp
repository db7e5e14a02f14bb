#include "platform/core/MainThreadQueue.h"

namespace tavrel {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain(const std::function<void(const std::function<void()>&)>& run) {
    // A local batch keeps a drain that runs inside a drained call (a bounded wait) safe.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        batch.swap(pending_);
    }
    for (auto& work : batch)
        run(work);
}

void MainThreadQueue::Drain() {
    Drain([](const std::function<void()>& work) { work(); });
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace tavrel
