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
        .Field("_button", &UIButtonController::_button)
        .Field("_sequenceIdentifier", &UIButtonController::_sequenceIdentifier)
        .Field("_reverseSequence", &UIButtonController::_reverseSequence)
        .Field("_autoToggleReverseSequence", &UIButtonController::_autoToggleReverseSequence)
        .Method("Test", &UIButtonController::Test);
}

} // namespace tavrel
