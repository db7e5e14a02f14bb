#pragma once
// Puts the user's eyes on this object's mark: facing `degree` about the vertical, above the mark,
// at the rig's starting height whatever the user's real height. The rig stays a child of the mark
// afterwards, so it moves with it. Only the head is lifted: a CharacterController on the rig is
// shifted against the lift, so the body's feet stay on the floor.
#include "platform/core/Component.h"

namespace tavrel {

class Recenter_CameraUplneNovy : public Component {
public:
    Ref<GameObject> m_HmdCameraRig; // the camera rig, set in the scene data
    Ref<Transform> m_CameraRig;     // its root, taken when this component wakes
    Ref<GameObject> centralniKamera;
    Ref<Transform> m_CentreEyeAnchor;
    float cameraDefaultYValue = 0; // the rig root's world height when this component woke
    float cameraY = 0;             // the rig's last local height set by recentring
    int degree = 0;                // the facing, degrees about the vertical
    float resetPositionTime = 0.1f;
    bool playOnAwake = false;

    void ResetVRPosition();

    void Awake() override;
};

} // namespace tavrel
