/*
 * Gates a hand's touch on the check flag of another object, and offers Spust as a way past that
 * gate.
 */
#include "interaction/HandTrigger.h"

#include "interaction/HandContact.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void HandTrigger::Spust() {
    eventik.Invoke();
}

void HandTrigger::OnTriggerEnter(Collider& other) {
    // checking is followed only for a hand. A touch made too early is not remembered: the hand
    // must enter again after check is set.
    if (IsHand(other.gameObject()) && checking->check) eventik.Invoke();
}

TAVREL_REGISTER(HandTrigger) {
    registry.Component<HandTrigger>("HandTrigger")
        .Summary("Fires eventik on a hand's touch once the checking object has been touched")
        .TAVREL_FIELD(checking)
        .TAVREL_FIELD(eventik)
        .Method("Spust", &HandTrigger::Spust);
}

} // namespace tavrel
