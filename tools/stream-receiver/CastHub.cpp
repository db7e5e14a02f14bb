/*
 * Passes the newest frame and state document from the publisher to a reader through pointers to
 * const objects, a mutex and an eventfd. A publish stores its object under the lock and then makes
 * the handle readable. The reader drains the handle and fetches whatever is newest, so it skips
 * frames replaced in between.
 */
#include "stream-receiver/CastHub.h"

#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tavrel::stream {

CastHub::CastHub() : wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wake_ < 0) throw std::runtime_error("cannot create the viewers' wake-up handle");
    // Starting with an empty document means state() is never null and PublishState can compare
    // without a check, while frame() stays null until the first PublishFrame.
    state_ = std::make_shared<const CastStateDocument>(CastStateDocument{1, "{}"});
}

CastHub::~CastHub() {
    ::close(wake_);
}

void CastHub::PublishFrame(std::int32_t frameId, std::int64_t captureTimeMillis,
                           std::span<const std::byte> jpeg) {
    // Built outside the lock: the lock is held only for the pointer swap.
    auto frame = std::make_shared<CastFrame>();
    frame->frameId = frameId;
    frame->captureTimeMillis = captureTimeMillis;
    frame->jpeg.assign(jpeg.begin(), jpeg.end());
    {
        std::lock_guard lock(mutex_);
        frame->sequence = ++frames_;
        frame_ = std::move(frame);
    }
    Wake();
}

void CastHub::PublishState(std::string json) {
    {
        std::lock_guard lock(mutex_);
        if (state_->json == json) return;
        state_ = std::make_shared<const CastStateDocument>(
            CastStateDocument{state_->sequence + 1, std::move(json)});
    }
    Wake();
}

std::shared_ptr<const CastFrame> CastHub::frame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

std::shared_ptr<const CastStateDocument> CastHub::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void CastHub::Wake() {
    const std::uint64_t one = 1;
    // A full counter already wakes the server; nothing to do when the write cannot go in.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

// One read resets the eventfd's counter, so three publishes before a Drain cost one wake-up. With
// nothing published the non-blocking read fails at once instead of waiting.
void CastHub::Drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
}

} // namespace tavrel::stream
