#pragma once
// The clock of the runtime made last, for code that does not yet reach its runtime through its
// scene; components read time() instead.
#include <cstdint>

namespace tavrel {

class Time {
public:
    static double time();
    static float deltaTime();
    static float fixedDeltaTime();
    static std::int64_t frameCount();
    static double realtimeSinceStartup();
};

} // namespace tavrel
