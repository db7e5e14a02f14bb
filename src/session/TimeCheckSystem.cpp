/*
 * Adds up frame time and fires an event once the total exceeds a limit, at most once per update.
 */
#include "session/TimeCheckSystem.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void TimeCheckSystem::Start() {
    time = 0.0f;
}

void TimeCheckSystem::Update() {
    time += clock().deltaTime();
    if (time > controlTime) {
        // Cleared before Invoke, so a value a listener gives time survives; the excess over
        // controlTime is dropped.
        time = 0.0f;
        timeEvent.Invoke();
    }
}

TAVREL_REGISTER(TimeCheckSystem) {
    registry.Component<TimeCheckSystem>("TimeCheckSystem")
        .Summary("Fires timeEvent every time more than controlTime seconds have passed")
        .TAVREL_FIELD(controlTime)
        .TAVREL_FIELD(timeEvent)
        .TAVREL_FIELD(time);
}

} // namespace tavrel
