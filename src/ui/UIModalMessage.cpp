/*
 * Places a notice before the user and switches the fingertip between layers 1 and 0 around it.
 * Show raises the layer, and the two variants then choose which box is visible. The return to
 * layer 0 happens in Hide or, if the finger is still inside an active protection volume, later in
 * OnLeaveProtectionArea. The subscription made in Start maintains fingerInside_, on which Hide
 * bases that choice.
 */
#include "ui/UIModalMessage.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/FingerTip.h"
#include "platform/reflect/Reflect.h"
#include "ui/FacingUser.h"
#include "ui/ShowroomAccess.h"
#include "ui/UIDashboardButton.h"
#include "ui/UIDualButton.h"

#include <algorithm>

namespace tavrel {

HandsController* UIModalMessage::_hands() const {
    return ShowroomHands();
}

// Without an active fingertip the request is dropped, not remembered for one that appears later.
void UIModalMessage::SetFingerLayer(int layer) {
    if (FingerTip* tip = UICollider::ActiveFingerTip()) tip->set_activeLayer(layer);
}

// A volume on layer 0 is lifted to 1, while one on layer 3 keeps 3.
void UIModalMessage::Start() {
    // The volume has to hear the finger leave while the layer is raised, or the UI stays asleep.
    if (UICollider* volume = _protectionCollider.get()) volume->_layer = std::max(volume->_layer, 1);
    // The finger is tracked whether or not the message is showing, so Hide can rely on the flag at
    // any moment.
    protection_.Subscribe(
        _protectionCollider, [this] { fingerInside_ = true; },
        [this] {
            fingerInside_ = false;
            OnLeaveProtectionArea();
        });
}

// The pulse repeats forever and writes through a raw pointer to the button's canvas group, so it
// must not outlive this component.
void UIModalMessage::OnDestroy() {
    protection_.Unsubscribe();
    StopPulse();
}

void UIModalMessage::PlaceInFrontOfUser() {
    Transform* eyes = camera_.Get();
    if (!eyes) return; // no viewer to face: the message stays where the scene put it
    const Vector3 c = eyes->position();
    // With the default offsets, eyes at (0, 1.6, 0) and a level direction of (0, 0, 1) put the
    // message at (0, 1.5, 0.45).
    transform().set_position(c + LevelViewDirection(*eyes, lastForward_) * _distanceFromPlayer +
                             Vector3(0, _heightFromPlayer, 0));
    FaceViewer(transform(), c);
}

void UIModalMessage::Show() {
    SetFingerLayer(1);
    // Placed before the panel is activated, so it does not appear at its former spot first.
    PlaceInFrontOfUser();
    _panel->SetActive(true);
}

void UIModalMessage::ShowTransfereModeAllowed() {
    Show();
    _transferModeActiveBox->SetActive(true);
    _titlDisabledBox->SetActive(false);
}

void UIModalMessage::ShowTiltDisabled() {
    Show();
    _transferModeActiveBox->SetActive(false);
    _titlDisabledBox->SetActive(true);
    // A second call must not lose the running pulse: it would never be cancelled.
    StopPulse();
    CanvasGroup& button = *_transferButton;
    CanvasGroup* target = &button;
    // The returned id is the only handle for ending this endless tween, so it has to be kept until
    // StopPulse uses it.
    _pulseTweenId = Tween::Alpha(
        button, button.alpha, kPulseAlpha, kPulseSeconds, [target](float alpha) { target->alpha = alpha; },
        Ease::InOutSine, kForever);
}

// Calling this with no pulse running does nothing, which relies on kNoTween being negative.
// Cancelling can catch the alpha partway, say at 0.7, so it is put back to 1.
void UIModalMessage::StopPulse() {
    if (_pulseTweenId < 0) return;
    Tween::Cancel(_pulseTweenId);
    _pulseTweenId = kNoTween;
    if (CanvasGroup* button = _transferButton.get()) button->alpha = 1;
}

void UIModalMessage::Hide() {
    // The panel goes first: if the volume sits beneath it, the test below finds the volume
    // inactive and releases the layer here.
    _panel->SetActive(false);
    StopPulse();
    // Only a finger still inside the volume around the message keeps the rest of the UI asleep.
    const UICollider* volume = _protectionCollider.get();
    if (!volume || !volume->gameObject().activeInHierarchy() || !fingerInside_) SetFingerLayer(0);
}

// Leaving while the message is still up changes nothing, so the layer stays raised until Hide.
void UIModalMessage::OnLeaveProtectionArea() {
    if (!_panel->activeInHierarchy()) SetFingerLayer(0);
}

TAVREL_REGISTER(UIModalMessage) {
    registry.Component<UIModalMessage>("UIModalMessage")
        .Summary("Modal tilt / transfer-mode notice that raises the fingertip's UI layer while shown")
        .TAVREL_FIELD(_distanceFromPlayer)
        .TAVREL_FIELD(_heightFromPlayer)
        .TAVREL_FIELD(_panel)
        .TAVREL_FIELD(_transferModeActiveBox)
        .TAVREL_FIELD(_titlDisabledBox)
        .TAVREL_FIELD(_transferButton)
        .TAVREL_FIELD(_protectionCollider)
        .TAVREL_FIELD(_pulseTweenId)
        .TAVREL_FIELD(_closeButton)
        .TAVREL_FIELD(_tiltButton)
        .TAVREL_FIELD(_impossibleTilt15Event)
        .TAVREL_FIELD(_impossibleTilt30Event)
        .TAVREL_FIELD(_impossibleTilt15FoldingEvent)
        .TAVREL_FIELD(_impossibleTilt30FoldingEvent)
        .TAVREL_FIELD(_allowTilt15Event)
        .TAVREL_FIELD(_isInTilt15Condition)
        .TAVREL_FIELD(_isInTilt30Condition)
        .Property("FingerInProtectionArea", &UIModalMessage::FingerInProtectionArea)
        .Method("Show", &UIModalMessage::Show)
        .Method("ShowTransfereModeAllowed", &UIModalMessage::ShowTransfereModeAllowed)
        .Method("ShowTiltDisabled", &UIModalMessage::ShowTiltDisabled)
        .Method("Hide", &UIModalMessage::Hide)
        .Method("OnLeaveProtectionArea", &UIModalMessage::OnLeaveProtectionArea);
}

} // namespace tavrel
