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
                                std::function<void()> aproximityEnter, std::function<void()> aproximityLeave) {
    touch_.Subscribe(_touchCollider, std::move(touchEnter), std::move(touchLeave));
    aproximity_.Subscribe(_aproximityCollider, std::move(aproximityEnter), std::move(aproximityLeave));
}

void UIButton::OnDestroy() {
    touch_.Unsubscribe();
    aproximity_.Unsubscribe();
}

TAVREL_REGISTER(UIButton) {
    registry.Component<UIButton>("UIButton")
        .Summary("Base of the panel kit's touch buttons")
        .Field("_touchCollider", &UIButton::_touchCollider)
        .Field("_aproximityCollider", &UIButton::_aproximityCollider)
        .Field("_toSelectedDuration", &UIButton::_toSelectedDuration)
        .Field("_toAproximityDuration", &UIButton::_toAproximityDuration)
        .Field("_disableTouchProtection", &UIButton::_disableTouchProtection)
        .Field("_isTouchProtected", &UIButton::_isTouchProtected)
        .Field("idx", &UIButton::idx)
        .Field("onTouchIn", &UIButton::touchInCalls)
        .Field("onTouchOut", &UIButton::touchOutCalls)
        .Method("FireTouchIn", &UIButton::FireTouchIn)
        .Method("FireTouchOut", &UIButton::FireTouchOut);
}

} // namespace tavrel
