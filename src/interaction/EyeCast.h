#pragma once
// Gaze selection: every frame a ray from this object along its forward finds what is looked at.
// The dwell time grows while a gaze target is hit, holds while something else solid is, and starts
// again from 0 only when the ray hits nothing, so it carries over from one target to the next.
// Trigger volumes (touch zones, fingertips) are looked through.
#include "platform/core/Component.h"

namespace tavrel {

class EyeCast : public Component {
public:
    int mask = 0;       // kept for the scene data; the ray looks at every layer
    int distance = 100; // metres
    Ref<GameObject> hitTarget;
    bool active = false; // a gaze target is hit
    float activeTime = 0;

    void Update() override;
};

} // namespace tavrel
