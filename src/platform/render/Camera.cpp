/*
 * Finds the camera to view the scene through, searching afresh on each call, and registers
 * Camera's fields under their names for scene data. Without a runtime, a scene or an enabled
 * camera the search gives null.
 */
#include "platform/render/Camera.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

Camera* Camera::main() {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->hasScene()) return nullptr;
    Camera* fallback = nullptr;
    for (Camera* camera : runtime->scene().FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // The loop goes on after this, because a later camera may carry the tag and win.
        if (!fallback) fallback = camera;
    }
    return fallback;
}

TAVREL_REGISTER(Camera) {
    registry.Component<Camera>("Camera")
        .Summary("A viewpoint; the main camera is the one tagged MainCamera")
        .TAVREL_FIELD(fieldOfView)
        .TAVREL_FIELD(near)
        .TAVREL_FIELD(far)
        .TAVREL_FIELD(clearColor)
        .TAVREL_FIELD(targetTexture)
        .TAVREL_FIELD(targetWidth)
        .TAVREL_FIELD(targetHeight);
}

} // namespace tavrel
