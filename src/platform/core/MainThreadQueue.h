#pragma once
// Work posted from any thread (HTTP completions, stream events) to run on a runtime's main thread.
// Each runtime context has one; the frame loop drains it once per frame, in the asynchronous-continuation
// phase, each call inside the error guard.
#include <functional>
#include <mutex>
#include <vector>

namespace tavrel {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far, in posting order; work posted meanwhile waits for the next drain.
    // `run` wraps each call (the frame loop passes its error guard).
    void Drain(const std::function<void(const std::function<void()>&)>& run);
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace tavrel
