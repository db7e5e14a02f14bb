/*
 * Post and Take swap buffers with one slot under the mutex, and waiting_ tells an unsent frame
 * from a spare buffer.
 */
#include "streaming/FrameMailbox.h"

#include <utility>

namespace tavrel {

bool FrameMailbox::Post(CapturedImage& frame) {
    bool replaced;
    {
        std::lock_guard lock(mutex_);
        std::swap(slot_, frame);
        replaced = waiting_;
        waiting_ = true;
    }
    wake_.notify_all();
    return replaced;
}

bool FrameMailbox::Take(CapturedImage& frame, const std::atomic<bool>& running) {
    std::unique_lock lock(mutex_);
    if (!waiting_) wake_.wait(lock, [&] { return waiting_ || !running; });
    // A frame already waiting is still delivered after `running` clears; only an empty slot ends
    // the wait with false.
    if (!waiting_) return false;
    std::swap(slot_, frame);
    waiting_ = false;
    return true;
}

// Passing through the lock keeps the wake-up from falling between a Take's check of `running` and
// its sleep, where it would be lost; clear `running` first.
void FrameMailbox::Interrupt() {
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

} // namespace tavrel
