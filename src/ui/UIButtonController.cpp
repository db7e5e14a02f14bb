#include "ui/UIButtonController.h"

#include "platform/reflect/Reflect.h"
#include "ui/ShowroomAccess.h"
#include "ui/UIButton.h"

namespace tavrel {

NewBedsController* UIButtonController::_serintoController() const {
    return CurrentShowroomBed();
}

void UIButtonController::Test() {
    // Listeners are handed the button that fired, so this passes the one it holds.
    _button->FireTouchIn();
}

TAVREL_REGISTER(UIButtonController) {
    registry.Component<UIButtonController>("UIButtonController")
        .Summary("A button and the movement it stands for")
        .TAVREL_FIELD(_button)
        .TAVREL_FIELD(_sequenceIdentifier)
        .TAVREL_FIELD(_reverseSequence)
        .TAVREL_FIELD(_autoToggleReverseSequence)
        .Method("Test", &UIButtonController::Test);
}

} // namespace tavrel
