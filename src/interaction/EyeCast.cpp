/*
 * Casts one ray a frame and turns steady gaze into a flag. Dwell time builds up here, and once it
 * passes a target's own activatedTime that target's activated is set, which EyeCastObject::Update
 * acts on. A miss clears the last target's flag and the timer together.
 */
#include "interaction/EyeCast.h"

#include "interaction/EyeCastObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void EyeCast::Update() {
    RaycastHit hit;
    const Transform& eye = transform();
    if (Physics::Raycast(gameObject().scene(), eye.position(), eye.forward(), static_cast<float>(distance),
                         hit)) {
        GameObject& object = hit.collider->gameObject();
        hitTarget = &object;
        if (auto* target = object.GetComponent<EyeCastObject>()) {
            active = true;
            activeTime += clock().deltaTime();
            // Strictly less: with activatedTime 2 and frames of 0.5 s, the fourth frame reaches
            // 2.0 and does nothing, the fifth reaches 2.5 and activates.
            if (target->activatedTime < activeTime) target->activated = true;
        }
        return;
    }
    // The last target may have been destroyed while looked at; then there is nothing to clear.
    if (GameObject* last = hitTarget.get())
        if (auto* target = last->GetComponent<EyeCastObject>()) target->activated = false;
    hitTarget = nullptr;
    active = false;
    activeTime = 0;
}

TAVREL_REGISTER(EyeCast) {
    registry.Component<EyeCast>("EyeCast")
        .Summary("Gaze selection along this object's forward, with a dwell time")
        .TAVREL_FIELD(mask)
        .TAVREL_FIELD(distance)
        .TAVREL_FIELD(hitTarget)
        .TAVREL_FIELD(active)
        .TAVREL_FIELD(activeTime);
}

} // namespace tavrel
