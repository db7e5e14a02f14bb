#include "interaction/EyeCastObject.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void EyeCastObject::Start() {
    done = false;
}

void EyeCastObject::Update() {
    if (!activated || done) return;
    events.Invoke();
    done = true;
}

TAVREL_REGISTER(EyeCastObject) {
    registry.Component<EyeCastObject>("EyeCastObject")
        .Summary("A gaze target; fires events once after activatedTime seconds of gaze")
        .Field("activatedTime", &EyeCastObject::activatedTime)
        .Field("activated", &EyeCastObject::activated)
        .Field("events", &EyeCastObject::events)
        .Field("done", &EyeCastObject::done);
}

} // namespace tavrel
