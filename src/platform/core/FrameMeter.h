#pragma once
// Wall-clock frame timing of a run that shows its frames: the rate over the last second (what an
// overlay shows) and, over the whole run, the frame count, the time and the slowest frame.
#include <chrono>
#include <cstdint>
#include <deque>

namespace tavrel {

class FrameMeter {
public:
    using Clock = std::chrono::steady_clock;

    // One displayed frame ended at `now`.
    void Tick(Clock::time_point now = Clock::now());
    // Frames per second over the last second; 0 before two frames.
    double recentFps() const;
    std::int64_t frames() const { return frames_; }
    // Seconds from the first frame to the last.
    double seconds() const;
    double slowestSeconds() const { return slowest_; }

private:
    std::deque<Clock::time_point> recent_;
    Clock::time_point first_{}, last_{};
    std::int64_t frames_ = 0;
    double slowest_ = 0;
};

} // namespace tavrel
