/*
 * Polls the activated flag each frame and fires events on the first frame it is seen set.
 */
#include "interaction/EyeCastObject.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void EyeCastObject::Start() {
    done = false;
}

void EyeCastObject::Update() {
    // done outlasts activated, so looking away and back does not fire again.
    if (!activated || done) return;
    events.Invoke();
    done = true;
}

TAVREL_REGISTER(EyeCastObject) {
    registry.Component<EyeCastObject>("EyeCastObject")
        .Summary("A gaze target; fires events once after activatedTime seconds of gaze")
        .TAVREL_FIELD(activatedTime)
        .TAVREL_FIELD(activated)
        .TAVREL_FIELD(events)
        .TAVREL_FIELD(done);
}

} // namespace tavrel
