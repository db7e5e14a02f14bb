#pragma once
// A panel that opens in front of the user and closes with its close button. It starts hidden (the
// scene data keeps it active; it hides itself before its first frame) and is placed each time it
// opens: `_distanceFromPlayer` ahead of the eyes along the level view direction, swung by
// `_rotationFromPlayer` degrees, `_heightFromPlayer` above them, turned toward the user. Its +Z
// turns to the user, so its content is authored turned half a turn (see ui/FacingUser.h).
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "ui/PlayerCamera.h"

namespace tavrel {

class UIButton;

class UIStandalonePanel : public Component {
public:
    float _distanceFromPlayer = 0.3f;
    float _heightFromPlayer = 0;
    float _rotationFromPlayer = 0;
    bool _overrideXRotation = false;
    float _xRotation = 0;
    Ref<UIButton> _closeButton;

    void Start() override;
    void OnDestroy() override;
    // Opens and places a hidden panel; a visible one stays where it is.
    virtual void Show();
    void Hide();
    // Places a visible panel again (after a teleport).
    void Reset();
    void RecalculatePosition();

private:
    PlayerCamera camera_;
    Vector3 lastForward_{0, 0, 1}; // the level view direction, kept while the user looks straight down
    Ref<UIButton> subscribedClose_;
    int closeSubscription_ = 0;
};

} // namespace tavrel
