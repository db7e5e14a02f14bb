/*
 * Start schedules zapni after Delay seconds and zapni fires the event list; calling zapni directly
 * fires it at once and leaves the scheduled call pending.
 */
#include "session/InvokeDelay.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void InvokeDelay::Start() {
    Invoke([this] { zapni(); }, Delay);
}

void InvokeDelay::zapni() {
    Spustit.Invoke();
}

TAVREL_REGISTER(InvokeDelay) {
    registry.Component<InvokeDelay>("InvokeDelay")
        .Summary("Fires Spustit once, Delay seconds after the start")
        .TAVREL_FIELD(Spustit)
        .TAVREL_FIELD(Delay)
        .Method("zapni", &InvokeDelay::zapni);
}

} // namespace tavrel
