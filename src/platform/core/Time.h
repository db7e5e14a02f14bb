#pragma once
// Frame time as component code sees it. Headless runs advance it on a simulated clock; only
// realtimeSinceStartup() reads the wall clock.
#include <cstdint>

namespace tavrel {

class Time {
public:
    // Time at the start of the current frame, in seconds since the scene run began.
    static double time();
    // Duration of the current frame; inside FixedUpdate and fixed-step routines, the fixed step.
    static float deltaTime();
    static float fixedDeltaTime();
    static std::int64_t frameCount();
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
    static State& Mutable();
};

} // namespace tavrel
