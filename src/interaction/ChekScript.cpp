/*
 * Latches check when a collider carrying either hand tag enters; nothing here clears it, so other
 * scripts can read it later.
 */
#include "interaction/ChekScript.h"

#include "interaction/HandContact.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void ChekScript::OnTriggerEnter(Collider& other) {
    if (IsHand(other.gameObject())) check = true;
}

TAVREL_REGISTER(ChekScript) {
    registry.Component<ChekScript>("ChekScript")
        .Summary("Sets check once a hand has touched the object")
        .TAVREL_FIELD(check);
}

} // namespace tavrel
