/*
 * Lets only hands through, and switches check on before eventik fires, so listeners find it
 * already activated.
 */
#include "interaction/SustCheck.h"

#include "interaction/HandContact.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

// Nothing latches here, so each new entry by a hand fires eventik again.
void SustCheck::OnTriggerEnter(Collider& other) {
    if (!IsHand(other.gameObject())) return;
    check->SetActive(true);
    eventik.Invoke();
}

TAVREL_REGISTER(SustCheck) {
    registry.Component<SustCheck>("SustCheck")
        .Summary("On a hand's touch, activates check and fires eventik")
        .TAVREL_FIELD(check)
        .TAVREL_FIELD(eventik);
}

} // namespace tavrel
