#pragma once
// How many fixed simulation steps a displayed frame takes. Wall time accumulates and every whole
// step of it is one step, so simulated time keeps with the wall clock when frames come late (a 12 s
// lift takes 12 s at any frame rate); at most `maxSteps` per displayed frame, and a longer stall
// is dropped rather than raced through. Shared by the desktop window and the headset's frame loop.
#include <algorithm>
#include <cmath>

namespace tavrel {

class FixedStepAccumulator {
public:
    explicit FixedStepAccumulator(double step, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}

    // Adds `elapsed` seconds of wall time; the steps this displayed frame takes (0 when early).
    int Advance(double elapsed) {
        pending_ += elapsed;
        int steps = static_cast<int>(std::floor(pending_ / step_ + 1e-9));
        if (steps > maxSteps_) {
            pending_ = 0;
            return maxSteps_;
        }
        pending_ -= steps * step_;
        return steps;
    }
    // Seconds of wall time until the next step is due.
    double untilNextStep() const { return std::max(0.0, step_ - pending_); }
    void set_step(double step) { step_ = step; }
    void Reset() { pending_ = 0; }

private:
    double step_;
    int maxSteps_;
    double pending_ = 0;
};

} // namespace tavrel
