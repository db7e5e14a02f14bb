/*
 * Turns contact with two side colliders and one surrounding proximity collider into image changes
 * and events. A side touch goes through Press, which shows that side's image and fires its event,
 * while approach and departure fade the neutral image's colour. The flag _isTouchProtected joins
 * the two paths: Press sets it and OnAproximityLeave clears it. Start connects the three colliders
 * and OnDestroy disconnects them.
 */
#include "ui/UIDualButton.h"

#include "platform/canvas/Image.h"
#include "platform/reflect/Reflect.h"
#include "ui/ColorFade.h"

namespace tavrel {

void UIDualButton::Start() {
    // A toggle begins on side A without firing onSideAPressed, so listeners hear nothing about
    // this initial state.
    HideAllImages(_isToggle ? _imageSideA : _imageNeutral);
    sideA_.SubscribePress(
        _touchSideACollider, [this] { OnTouchSideAEnter(); }, [this] { OnTouchSideLeave(); });
    sideB_.SubscribePress(
        _touchSideBCollider, [this] { OnTouchSideBEnter(); }, [this] { OnTouchSideLeave(); });
    aproximity_.Subscribe(
        _aproximityCollider, [this] { OnAproximityEnter(); }, [this] { OnAproximityLeave(); });
}

void UIDualButton::OnDestroy() {
    sideA_.Unsubscribe();
    sideB_.Unsubscribe();
    aproximity_.Unsubscribe();
}

void UIDualButton::HideAllImages(const Ref<Image>& except) {
    for (const Ref<Image>* image : {&_imageNeutral, &_imageSideA, &_imageSideB})
        SetShown(*image, image->get() == except.get());
}

void UIDualButton::ResetButton() {
    HideAllImages(_imageNeutral);
    // The fade has to stop before the colour is written, or its next step would overwrite
    // _normalColor.
    CancelColorFades(_imageNeutral);
    if (Image* neutral = _imageNeutral.get()) neutral->color = _normalColor;
}

void UIDualButton::Press(const Ref<Image>& image, const EventList& pressed) {
    // A rocker touched on side A ignores a slide across to side B until the finger has left the
    // proximity collider; a toggle never consults the flag.
    if (!_isToggle && _isTouchProtected) return;
    HideAllImages(image);
    pressed.Invoke();
    _isTouchProtected = true;
}

void UIDualButton::OnTouchSideAEnter() {
    Press(_imageSideA, onSideAPressed);
}

void UIDualButton::OnTouchSideBEnter() {
    Press(_imageSideB, onSideBPressed);
}

void UIDualButton::OnTouchSideLeave() {
    if (_isToggle) onReleased.Invoke();
}

void UIDualButton::OnAproximityEnter() {
    FadeColor(_imageNeutral, _aproximityColor, _toAproximityDuration);
}

void UIDualButton::OnAproximityLeave() {
    FadeColor(_imageNeutral, _normalColor, _toAproximityDuration);
    _isTouchProtected = false;
    // A toggle keeps its side image here and has already fired onReleased from OnTouchSideLeave.
    if (_isToggle) return;
    HideAllImages(_imageNeutral);
    onReleased.Invoke();
}

TAVREL_REGISTER(UIDualButton) {
    registry.Component<UIDualButton>("UIDualButton")
        .Summary("Two-sided touch button: a toggle switch or a momentary rocker")
        .TAVREL_FIELD(_touchSideACollider)
        .TAVREL_FIELD(_touchSideBCollider)
        .TAVREL_FIELD(_aproximityCollider)
        .TAVREL_FIELD(_imageNeutral)
        .TAVREL_FIELD(_imageSideA)
        .TAVREL_FIELD(_imageSideB)
        .TAVREL_FIELD(_normalColor)
        .TAVREL_FIELD(_aproximityColor)
        .TAVREL_FIELD(_toAproximityDuration)
        .TAVREL_FIELD(_isToggle)
        .TAVREL_FIELD(_isTouchProtected)
        .TAVREL_FIELD(onSideAPressed)
        .TAVREL_FIELD(onSideBPressed)
        .TAVREL_FIELD(onReleased)
        .Method("ResetButton", &UIDualButton::ResetButton)
        .Method("OnTouchSideAEnter", &UIDualButton::OnTouchSideAEnter)
        .Method("OnTouchSideBEnter", &UIDualButton::OnTouchSideBEnter)
        .Method("OnAproximityEnter", &UIDualButton::OnAproximityEnter)
        .Method("OnAproximityLeave", &UIDualButton::OnAproximityLeave);
}

} // namespace tavrel
