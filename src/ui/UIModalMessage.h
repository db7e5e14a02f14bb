#pragma once
// A modal notice about tilt and transfer mode. While it shows, the fingertip's active layer is 1,
// so only touch volumes of layer 1 and above answer. After it is hidden the layer stays 1 until the
// finger has left the protection volume around the message, so the touch that closed it cannot
// also press what lies behind; when the finger is already outside (or there is no volume to leave),
// hiding releases the layer at once. The tilt message pulses the transfer button's alpha.
//
// A message must be seen wherever the user stands: each Show places the message's object
// `_distanceFromPlayer` ahead of the eyes (level view direction), `_heightFromPlayer` above them,
// turned toward the user as the standalone panels are (see ui/FacingUser.h).
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "ui/PlayerCamera.h"
#include "ui/UICollider.h"

#include <string>

namespace tavrel {

class CanvasGroup;
class HandsController;
class UIDashboardButton;
class UIDualButton;

class UIModalMessage : public Component {
public:
    static constexpr float kPulseAlpha = 0.5f;
    static constexpr float kPulseSeconds = 1.0f;

    float _distanceFromPlayer = 0.45f;
    float _heightFromPlayer = -0.1f;
    Ref<GameObject> _panel;
    Ref<GameObject> _transferModeActiveBox;
    Ref<GameObject> _titlDisabledBox;
    Ref<CanvasGroup> _transferButton;
    Ref<UICollider> _protectionCollider;
    int _pulseTweenId = kNoTween;
    Ref<UIDashboardButton> _closeButton;
    Ref<UIDualButton> _tiltButton;
    std::string _impossibleTilt15Event;
    std::string _impossibleTilt30Event;
    std::string _impossibleTilt15FoldingEvent;
    std::string _impossibleTilt30FoldingEvent;
    std::string _allowTilt15Event;
    std::string _isInTilt15Condition;
    std::string _isInTilt30Condition;

    HandsController* _hands() const;

    void Show();
    void ShowTransfereModeAllowed();
    void ShowTiltDisabled();
    void Hide();
    void OnLeaveProtectionArea();
    bool FingerInProtectionArea() const { return fingerInside_; }

    void Start() override;
    void OnDestroy() override;

private:
    void StopPulse();
    void PlaceInFrontOfUser();
    static void SetFingerLayer(int layer);

    UIColliderSubscription protection_;
    PlayerCamera camera_;
    Vector3 lastForward_{0, 0, 1};
    bool fingerInside_ = false;
};

} // namespace tavrel
