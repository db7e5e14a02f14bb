/*
 * Passes touches on to listeners and ties the two volume subscriptions to the button's life. A
 * derived class hands its reactions to SubscribeVolumes. FireTouchIn and FireTouchOut do not look
 * at the protection flags, so the caller has to decide beforehand whether a touch counts.
 */
#include "ui/UIButton.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void UIButton::FireTouchIn() {
    onTouchIn.Invoke(*this);
    touchInCalls.Invoke();
}

void UIButton::FireTouchOut() {
    onTouchOut.Invoke(*this);
    touchOutCalls.Invoke();
}

void UIButton::SubscribeVolumes(std::function<void()> touchEnter, std::function<void()> touchLeave,
                                std::function<void()> aproximityEnter,
                                std::function<void()> aproximityLeave) {
    touch_.SubscribePress(_touchCollider, std::move(touchEnter), std::move(touchLeave));
    aproximity_.Subscribe(_aproximityCollider, std::move(aproximityEnter), std::move(aproximityLeave));
}

void UIButton::OnDestroy() {
    // Ends both subscriptions so that neither volume calls into a button that is gone.
    touch_.Unsubscribe();
    aproximity_.Unsubscribe();
}

TAVREL_REGISTER(UIButton) {
    // The registered names onTouchIn and onTouchOut stand for the event lists, not for the C++
    // callbacks of the same names.
    registry.Component<UIButton>("UIButton")
        .Summary("Base of the panel kit's touch buttons")
        .TAVREL_FIELD(_touchCollider)
        .TAVREL_FIELD(_aproximityCollider)
        .TAVREL_FIELD(_toSelectedDuration)
        .TAVREL_FIELD(_toAproximityDuration)
        .TAVREL_FIELD(_disableTouchProtection)
        .TAVREL_FIELD(_isTouchProtected)
        .TAVREL_FIELD(idx)
        .Field("onTouchIn", &UIButton::touchInCalls)
        .Field("onTouchOut", &UIButton::touchOutCalls)
        .Method("FireTouchIn", &UIButton::FireTouchIn)
        .Method("FireTouchOut", &UIButton::FireTouchOut);
}

} // namespace tavrel
