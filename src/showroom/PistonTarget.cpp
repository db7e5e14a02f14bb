/*
 * Each UpdateRotation call aims the transform at the target's position at that moment; an empty or
 * dead reference leaves the last rotation in place.
 */
#include "showroom/PistonTarget.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void PistonTarget::UpdateRotation() {
    if (Transform* target = _lookAtPosition.get()) transform().LookAt(target->position());
}

TAVREL_REGISTER(PistonTarget) {
    registry.Component<PistonTarget>("PistonTarget")
        .Base<MovablePart>()
        .Summary("Aims its forward axis at _lookAtPosition after its movement's bones are posed")
        .TAVREL_FIELD(_lookAtPosition);
}

} // namespace tavrel
