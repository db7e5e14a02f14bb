#pragma once
// The hand-over of captured frames from the main thread to the sending thread: one slot, the newest
// frame replacing a waiting one. Images are swapped, never copied, so the lock is held for a pointer
// swap and a steady stream allocates nothing once each side's buffer has its size.
#include "streaming/JpegEncoder.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tavrel {

class FrameMailbox {
public:
    // Puts `frame` into the slot and hands back in `frame` what was there (a frame released unsent,
    // or an empty buffer to capture into next time). Returns true when a waiting frame was replaced.
    bool Post(CapturedImage& frame);
    // Waits for a frame or for `running` to clear (Interrupt wakes the wait). On a frame, swaps it into
    // `frame` and returns true; returns false when woken without one.
    bool Take(CapturedImage& frame, const std::atomic<bool>& running);
    // Wakes every waiting Take.
    void Interrupt();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    CapturedImage slot_;
    bool waiting_ = false;
};

} // namespace tavrel
