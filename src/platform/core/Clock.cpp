/*
 * Measures real time on the steady clock, so changes to the system time do not affect it.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace tavrel {

namespace {
const auto g_processStart = std::chrono::steady_clock::now();
} // namespace

double Clock::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

} // namespace tavrel
