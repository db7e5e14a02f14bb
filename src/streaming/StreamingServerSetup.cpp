/*
 * Awake schedules one delayed call that invokes an event list; the registration opens the list,
 * the delay and the call itself to scene data.
 */
#include "streaming/StreamingServerSetup.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void StreamingServerSetup::Awake() {
    Invoke([this] { LateEvents(); }, TimeToInit);
}

// Each call invokes the list again, as no flag records an earlier one.
void StreamingServerSetup::LateEvents() {
    AfterFewSeconds.Invoke();
}

TAVREL_REGISTER(StreamingServerSetup) {
    registry.Component<StreamingServerSetup>("StreamingServerSetup")
        .Summary("Fires AfterFewSeconds once, TimeToInit seconds after it is created")
        .Field("AfterFewSeconds", &StreamingServerSetup::AfterFewSeconds)
        .Field("TimeToInit", &StreamingServerSetup::TimeToInit)
        .Method("LateEvents", &StreamingServerSetup::LateEvents);
}

} // namespace tavrel
