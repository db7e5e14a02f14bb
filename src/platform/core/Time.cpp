#include "platform/core/Time.h"

#include <chrono>

namespace tavrel {

namespace {
Time::State g_state;
const auto g_processStart = std::chrono::steady_clock::now();
} // namespace

double Time::time() {
    return g_state.time;
}
float Time::deltaTime() {
    return g_state.inFixedStep ? g_state.fixedDeltaTime : g_state.deltaTime;
}
float Time::fixedDeltaTime() {
    return g_state.fixedDeltaTime;
}
std::int64_t Time::frameCount() {
    return g_state.frameCount;
}
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}
Time::State& Time::Mutable() {
    return g_state;
}

} // namespace tavrel
