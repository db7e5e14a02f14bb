#pragma once
// Frame time as component code sees it, one per runtime. Headless runs advance it on a simulated
// clock; only realtimeSinceStartup() reads the wall clock.
#include <cstdint>

namespace tavrel {

class Clock {
public:
    // Time at the start of the current frame, in seconds since the scene run began.
    double time() const { return state_.time; }
    // Duration of the current frame; inside FixedUpdate and fixed-step routines, the fixed step.
    float deltaTime() const { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
    float fixedDeltaTime() const { return state_.fixedDeltaTime; }
    std::int64_t frameCount() const { return state_.frameCount; }
    // Wall-clock seconds since the process started; not simulated.
    static double realtimeSinceStartup();

    // Written by the frame loop only.
    struct State {
        double time = 0;
        float deltaTime = 1.0f / 72.0f;
        float fixedDeltaTime = 0.02f;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    State& Mutable() { return state_; }

private:
    State state_;
};

} // namespace tavrel
