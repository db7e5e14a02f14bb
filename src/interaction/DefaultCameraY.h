#pragma once
// Remembers the camera rig's starting height for scene use.
#include "platform/core/Component.h"

namespace tavrel {

class DefaultCameraY : public Component {
public:
    Ref<Transform> cameraRig;
    float cameraDefaultYValue = 0; // cameraRig's world height when this component woke

    void Awake() override;
};

} // namespace tavrel
