/*
 * Answers from the clock of Runtime::Current(), or from a constant default Clock while there is no
 * runtime, so callers need no check of their own; realtimeSinceStartup asks the Clock class
 * directly.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace tavrel {

namespace {
const Clock& CurrentClock() {
    static const Clock stopped;
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->clock() : stopped;
}
} // namespace

double Time::time() {
    return CurrentClock().time();
}
float Time::deltaTime() {
    return CurrentClock().deltaTime();
}
float Time::fixedDeltaTime() {
    return CurrentClock().fixedDeltaTime();
}
std::int64_t Time::frameCount() {
    return CurrentClock().frameCount();
}
double Time::realtimeSinceStartup() {
    return Clock::realtimeSinceStartup();
}

} // namespace tavrel
