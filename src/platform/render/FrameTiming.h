#pragma once
// Wall-clock pacing of the frames a run shows: how many, over how long, and the slowest gap between
// two of them. A windowed or headset run prints its summary at the end; an overlay may show fps().
#include <chrono>
#include <string>

namespace tavrel {

class FrameTiming {
public:
    using Clock = std::chrono::steady_clock;

    // A frame was shown at `now`.
    void Shown(Clock::time_point now = Clock::now());

    int frames() const { return frames_; }
    // From the first frame shown to the last.
    double seconds() const;
    // Frames per second over the run so far (0 before two frames).
    double fps() const;
    // Frames per second over the last whole second (0 before one has passed): what an overlay shows.
    double recentFps() const { return recentFps_; }
    double slowestMilliseconds() const { return slowest_.count() * 1e3; }
    // "N frames in T s: F fps, slowest frame M ms".
    std::string Summary() const;

private:
    int frames_ = 0;
    Clock::time_point first_{}, last_{};
    std::chrono::duration<double> slowest_{0};
    Clock::time_point windowStart_{};
    int windowFrames_ = 0;
    double recentFps_ = 0;
};

} // namespace tavrel
