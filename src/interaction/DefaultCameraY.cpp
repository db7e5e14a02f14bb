/*
 * Copies the rig's world height once, in Awake, over whatever the field held; later moves of the
 * rig do not change it.
 */
#include "interaction/DefaultCameraY.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void DefaultCameraY::Awake() {
    cameraDefaultYValue = cameraRig->position().y;
}

TAVREL_REGISTER(DefaultCameraY) {
    registry.Component<DefaultCameraY>("DefaultCameraY")
        .Summary("Remembers the camera rig's starting world height")
        .TAVREL_FIELD(cameraRig)
        .TAVREL_FIELD(cameraDefaultYValue);
}

} // namespace tavrel
