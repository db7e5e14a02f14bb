#include "platform/core/MainThreadQueue.h"

namespace tavrel {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain(const std::function<void(const std::function<void()>&)>& run) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& work : running_) run(work);
    running_.clear();
}

void MainThreadQueue::Drain() {
    Drain([](const std::function<void()>& work) { work(); });
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace tavrel
