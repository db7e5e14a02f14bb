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
        if (!fallback) fallback = camera;
    }
    return fallback;
}

TAVREL_REGISTER(Camera) {
    registry.Component<Camera>("Camera")
        .Summary("A viewpoint; the main camera is the one tagged MainCamera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("near", &Camera::near)
        .Field("far", &Camera::far)
        .Field("clearColor", &Camera::clearColor)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetWidth", &Camera::targetWidth)
        .Field("targetHeight", &Camera::targetHeight);
}

} // namespace tavrel
