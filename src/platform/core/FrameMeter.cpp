/*
 * Records a time stamp per displayed frame and works out rates and totals from the stamps alone.
 */
#include "platform/core/FrameMeter.h"

#include <algorithm>

namespace tavrel {

namespace {
double Seconds(FrameMeter::Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}
} // namespace

void FrameMeter::Tick(Clock::time_point now) {
    if (frames_ == 0)
        first_ = now;
    else
        slowest_ = std::max(slowest_, Seconds(now - last_));
    last_ = now;
    ++frames_;
    recent_.push_back(now);
    // Two stamps stay however far apart they are, so frames of 2 s still read as 0.5 fps.
    while (recent_.size() > 2 && now - recent_.front() > std::chrono::seconds(1))
        recent_.pop_front();
}

double FrameMeter::recentFps() const {
    if (recent_.size() < 2) return 0;
    const double span = Seconds(recent_.back() - recent_.front());
    // Stamps enclose one frame fewer: 61 over 1 s give 60 fps.
    return span > 0 ? static_cast<double>(recent_.size() - 1) / span : 0;
}

double FrameMeter::seconds() const {
    return frames_ == 0 ? 0 : Seconds(last_ - first_);
}

} // namespace tavrel
