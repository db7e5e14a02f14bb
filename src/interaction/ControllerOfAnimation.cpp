/*
 * Forwards trigger enter and exit events to the owning TriggerStay_v2, filtered by the tag the
 * owner holds. Both events go through Report and differ only in the touching flag.
 */
#include "interaction/ControllerOfAnimation.h"

#include "interaction/TriggerStay_v2.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void ControllerOfAnimation::Report(const Collider& other, bool touching) {
    // Without a manager the touch is ignored. The name passed on is this object's own, not the
    // toucher's.
    TriggerStay_v2* owner = manager.get();
    if (owner && other.gameObject().CompareTag(owner->tagName))
        owner->CheckBool(gameObject().name(), touching);
}

void ControllerOfAnimation::OnTriggerEnter(Collider& other) {
    Report(other, true);
}

void ControllerOfAnimation::OnTriggerExit(Collider& other) {
    Report(other, false);
}

TAVREL_REGISTER(ControllerOfAnimation) {
    registry.Component<ControllerOfAnimation>("ControllerOfAnimation")
        .Summary("Reports touches on a contact collider to its TriggerStay_v2")
        .TAVREL_FIELD(manager);
}

} // namespace tavrel
