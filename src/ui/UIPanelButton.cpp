/*
 * Turns finger callbacks into press and release events, with `_isTouchProtected` as the state that
 * a touch sets and that leaving the proximity volume reads and clears.
 */
#include "ui/UIPanelButton.h"

#include "platform/canvas/Image.h"
#include "platform/reflect/Reflect.h"
#include "ui/ColorFade.h"

namespace tavrel {

void UIPanelButton::Start() {
    SetShown(_imageOff, true);
    SetShown(_imageOn, false);
    SubscribeVolumes([this] { OnTouchEnter(); }, [this] { OnTouchLeave(); }, [this] { OnAproximityEnter(); },
                     [this] { OnAproximityLeave(); });
}

void UIPanelButton::OnTouchEnter() {
    // A finger that slips off and touches again while still near finds the latch set and fires
    // nothing; with `_disableTouchProtection` true, the same second touch fires again.
    if (!_disableTouchProtection && _isTouchProtected) return;
    _isTouchProtected = true;
    SetShown(_imageOff, false);
    SetShown(_imageOn, true);
    FireTouchIn();
}

void UIPanelButton::OnAproximityEnter() {
    FadeColor(_imageOff, _aproximityColor, _toAproximityDuration);
}

void UIPanelButton::OnAproximityLeave() {
    FadeColor(_imageOff, _normalColor, _toAproximityDuration);
    // The fade above also runs for a finger that merely came near, but without a touch the latch
    // is clear, so no release is fired without a press before it.
    if (!_isTouchProtected) return;
    _isTouchProtected = false;
    SetShown(_imageOff, true);
    SetShown(_imageOn, false);
    FireTouchOut();
}

TAVREL_REGISTER(UIPanelButton) {
    registry.Component<UIPanelButton>("UIPanelButton")
        .Base<UIButton>()
        .Summary("Two-image touch button, latched until the finger withdraws")
        .TAVREL_FIELD(_imageOff)
        .TAVREL_FIELD(_imageOn)
        .TAVREL_FIELD(_normalColor)
        .TAVREL_FIELD(_aproximityColor)
        .Method("OnTouchEnter", &UIPanelButton::OnTouchEnter)
        .Method("OnAproximityEnter", &UIPanelButton::OnAproximityEnter)
        .Method("OnAproximityLeave", &UIPanelButton::OnAproximityLeave)
        .Method("ResetState", &UIPanelButton::ResetState);
}

} // namespace tavrel
