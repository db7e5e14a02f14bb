/*
 * Tracks touching, proximity and selection as flags and paints two images from them. Start hands
 * four handlers to SubscribeVolumes; each one updates its flag and calls SetupColor, and the touch
 * handlers also fire the button's events. PickState ranks the flags into one number that indexes
 * the colour arrays, here and in a subclass that overrides SetupColor. _isTouchProtected is a
 * latch: a touch sets it and leaving proximity clears it.
 */
#include "ui/UIDashboardButton.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"
#include "ui/ColorFade.h"

namespace tavrel {

void UIDashboardButton::Start() {
    // Colours are set at once here, with no fade, and only selected and normal are considered.
    if (Image* foreground = _imageForeground.get())
        foreground->color = _isSelected ? _foregroundSelectedColor : _foregroundNormalColor;
    if (Image* background = _imageBackground.get())
        background->color = _isSelected ? _backgroundSelectedColor : _backgroundNormalColor;
    SubscribeVolumes([this] { OnTouchEnter(); }, [this] { OnTouchLeave(); }, [this] { OnAproximityEnter(); },
                     [this] { OnAproximyLeave(); });
}

Image* UIDashboardButton::foregroundImage() const {
    return _imageForeground.get();
}

TextLabel* UIDashboardButton::text() const {
    return _text.get();
}

void UIDashboardButton::set_isSelected(bool selected) {
    _isSelected = selected;
    SetupColor();
}

void UIDashboardButton::OnTouchEnter() {
    _isTouching = true;
    // Recolours before the latch check, so a touch that fires nothing still shows as a touch.
    SetupColor();
    // Touching, lifting and touching again within proximity fires onTouchIn once; after the finger
    // leaves proximity the next touch fires again.
    if (!_disableTouchProtection && _isTouchProtected) return;
    _isTouchProtected = true;
    FireTouchIn();
}

void UIDashboardButton::OnTouchLeave() {
    _isTouching = false;
    SetupColor();
    // Fires even when the matching enter was held back by the latch, so listeners can get a
    // touch-out without a touch-in.
    FireTouchOut();
}

void UIDashboardButton::OnAproximityEnter() {
    _isInAproximity = true;
    SetupColor();
}

void UIDashboardButton::OnAproximyLeave() {
    _isInAproximity = false;
    SetupColor();
    _isTouchProtected = false;
}

// Clears the flags but leaves the images alone; RestoreColor has to follow for the change to show.
void UIDashboardButton::ResetState() {
    _isTouchProtected = false;
    _isTouching = false;
    _isInAproximity = false;
    _isSelected = false;
}

// The first true flag wins: selected and touching together give 0. Only proximity has its own fade
// time.
UIDashboardButton::ColorPick UIDashboardButton::PickState() const {
    if (_isSelected) return {0, _toSelectedDuration};
    if (_isTouching) return {1, _toSelectedDuration};
    if (_isInAproximity) return {2, _toAproximityDuration};
    return {3, _toSelectedDuration};
}

void UIDashboardButton::SetupColor() {
    // Ends running fades first, or an older one would go on pulling the image to its own colour.
    CancelColorFades(_imageBackground);
    CancelColorFades(_imageForeground);
    const ColorPick pick = PickState();
    const Color backgrounds[] = {_backgroundSelectedColor, _backgroundTouchColor, _backgroundAproximityColor,
                                 _backgroundNormalColor};
    const Color foregrounds[] = {_foregroundSelectedColor, _foregroundTouchColor, _foregroundAproximityColor,
                                 _foregroundNormalColor};
    FadeColor(_imageBackground, backgrounds[pick.state], pick.duration);
    FadeColor(_imageForeground, foregrounds[pick.state], pick.duration);
}

TAVREL_REGISTER(UIDashboardButton) {
    registry.Component<UIDashboardButton>("UIDashboardButton")
        .Base<UIButton>()
        .Summary("Hand-menu touch button coloured by selected, touching, proximity and normal states")
        .TAVREL_FIELD(_imageBackground)
        .TAVREL_FIELD(_imageForeground)
        .TAVREL_FIELD(_text)
        .TAVREL_FIELD(_foregroundNormalColor)
        .TAVREL_FIELD(_foregroundAproximityColor)
        .TAVREL_FIELD(_foregroundTouchColor)
        .TAVREL_FIELD(_foregroundSelectedColor)
        .TAVREL_FIELD(_backgroundNormalColor)
        .TAVREL_FIELD(_backgroundAproximityColor)
        .TAVREL_FIELD(_backgroundTouchColor)
        .TAVREL_FIELD(_backgroundSelectedColor)
        .TAVREL_FIELD(_isInAproximity)
        .TAVREL_FIELD(_isSelected)
        .TAVREL_FIELD(_isTouching)
        .Property("isSelected", &UIDashboardButton::isSelected, &UIDashboardButton::set_isSelected)
        .Method("set_isSelected", &UIDashboardButton::set_isSelected)
        .Method("OnTouchEnter", &UIDashboardButton::OnTouchEnter)
        .Method("OnTouchLeave", &UIDashboardButton::OnTouchLeave)
        .Method("OnAproximityEnter", &UIDashboardButton::OnAproximityEnter)
        .Method("OnAproximyLeave", &UIDashboardButton::OnAproximyLeave)
        .Method("SetupColor", &UIDashboardButton::SetupColor)
        .Method("RestoreColor", &UIDashboardButton::RestoreColor)
        .Method("ResetState", &UIDashboardButton::ResetState)
        .Method("ForceTouchProtected", &UIDashboardButton::ForceTouchProtected);
}

} // namespace tavrel
