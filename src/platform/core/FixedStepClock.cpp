#include "platform/core/FixedStepClock.h"

namespace tavrel {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void FixedStepClock::Reset(double start, double step, int maxStepsPerFrame) {
    start_ = start;
    step_ = step;
    sinceStart_ = 0;
    steps_ = 0;
    maxStepsPerFrame_ = maxStepsPerFrame;
}

bool FixedStepClock::NextStepDue(double frameTime, int ranThisFrame) {
    // Step ends come from the count, not from a running sum, so long runs do not drift.
    const bool due = start_ + static_cast<double>(sinceStart_ + 1) * step_ <= frameTime + kTimeEpsilon;
    if (!due) return false;
    if (maxStepsPerFrame_ > 0 && ranThisFrame >= maxStepsPerFrame_) {
        // Drop the backlog: the steps start again from this frame.
        start_ = frameTime;
        sinceStart_ = 0;
        return false;
    }
    ++sinceStart_;
    ++steps_;
    return true;
}

} // namespace tavrel
