#pragma once
// The headset's tracking drives the scene's rig: the head pose sets the centre-eye anchor, poses
// being relative to the rig root (the tracking space's origin on the floor, which the application
// may move and turn). A scene without a rig is left alone. Runs in each frame's input phase, so a
// scenario's `set` on a tracked part lasts until the next tracked pose.
#include "platform/core/Ref.h"
#include "platform/xr/Headset.h"

namespace tavrel {

class GameObject;
class Scene;

class TrackedRig {
public:
    void Apply(Scene& scene, const xr::HeadsetFrame& frame);
    // World pose of eye `eye` for the frame last applied: the anchor's world pose carried by the
    // eye's offset from the head, so whatever moved the rig this frame moves the eyes with it.
    // False when the scene has no rig.
    bool EyeInWorld(const xr::HeadsetFrame& frame, int eye, xr::Pose& world) const;

private:
    bool Find(Scene& scene);

    const Scene* scene_ = nullptr;
    Ref<GameObject> root_, head_;
};

} // namespace tavrel
