#pragma once
// The left hand's gestures for the hand menu: the menu shows while the left palm faces the user
// (the tablet controller's palm test), and pinching the left thumb and middle fingertips together
// while it shows pins or unpins it. The pinch counts once per closing of the fingers.
#include "platform/core/Component.h"

namespace tavrel {

class TabletController;
class UIController;

class HandMenuGestures : public Component {
public:
    Ref<UIController> _menu;
    Ref<TabletController> _palmTest;
    Ref<Transform> _leftThumbTip;
    Ref<Transform> _leftMiddleTip;
    float _pinchDistance = 0.015f; // fingertips closer than this pinch

    bool IsPinching() const;

    void Start() override;
    void Update() override;

private:
    bool wasPinching_ = false;
};

} // namespace tavrel
