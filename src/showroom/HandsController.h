#pragma once
// The user's hands against the bed handles: shows and hides the handles of every bed, and while a
// hand pinches a handle, moves that handle's movement with the hand and hides the holding hand. Also
// the one place the UI asks for the right index fingertip.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <string>

namespace tavrel {

class GrabableHandle;

class HandsController : public Component {
public:
    Ref<Transform> _leftHand;      // pinch point of the tracked left hand
    Ref<Transform> _rightHand;     // pinch point of the tracked right hand
    Ref<Transform> _rightIndexTip; // empty: the object named as GameDirector's right index (else "Finger2")

    // Shows or hides the grab handles of every bed in the scene.
    void SetHandControls(bool turnOn);
    // Closes one hand's pinch regardless of its fingertips (scenarios); a hand also pinches when its
    // thumb tip nears its index tip.
    void SetPinch(bool right, bool pinching);
    bool IsHolding(bool right) const;
    Ref<Transform> RightIndexTip();

    void Update() override;

private:
    struct Hand {
        bool pinching = false;
        Ref<GrabableHandle> held;
    };
    void UpdateHand(Hand& hand, Transform* pinchPoint);
    GrabableHandle* NearestHandle(const Vector3& position) const;
    Hand left_, right_;
};

} // namespace tavrel
