#pragma once
// The main camera's transform (the user's eyes), looked up once and kept while it lives: the menu
// asks every frame, and a scene-wide search each time would allocate.
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace tavrel {

class PlayerCamera {
public:
    Transform* Get() {
        if (!camera_)
            if (Camera* main = Camera::main()) camera_ = Ref<Camera>(main);
        Camera* camera = camera_.get();
        return camera ? &camera->transform() : nullptr;
    }
    Transform& Required() {
        Transform* found = Get();
        if (!found) throw MissingReferenceError("the scene has no main camera");
        return *found;
    }

private:
    Ref<Camera> camera_;
};

} // namespace tavrel
