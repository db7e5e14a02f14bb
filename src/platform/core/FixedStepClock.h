#pragma once
// Fixed logic steps under frames of any length: a frame runs every step whose end it has reached,
// so a 20 Hz display runs several steps per frame and a 120 Hz one some frames none. When frames
// come so late that more than `maxStepsPerFrame` are due, the rest are dropped and logic runs slow
// for that frame instead of spending the next frames catching up (and falling further behind).
// The runtime keeps its physics steps under frames with one, and a shown run (a window) its frames
// of 1/fps under the wall clock's displayed frames with another.
#include <cstdint>

namespace tavrel {

class FixedStepClock {
public:
    // Steps of `step` seconds counted from `start`; `maxStepsPerFrame` 0 means no limit (a
    // simulated clock never falls behind).
    void Reset(double start, double step, int maxStepsPerFrame);
    void set_maxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps; }
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }

    // Whether another step is due in a frame at `frameTime`, having run `ranThisFrame` already.
    // Each true answer counts one step.
    bool NextStepDue(double frameTime, int ranThisFrame);
    // Steps run since Reset.
    std::int64_t steps() const { return steps_; }
    // When the next step is due.
    double nextStepEnd() const { return start_ + static_cast<double>(sinceStart_ + 1) * step_; }

private:
    double start_ = 0, step_ = 0.02;
    std::int64_t sinceStart_ = 0; // steps counted from start_
    std::int64_t steps_ = 0;
    int maxStepsPerFrame_ = 0;
};

} // namespace tavrel
