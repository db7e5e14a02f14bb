#include "ui/UIDualButtonController.h"

#include "platform/reflect/Reflect.h"
#include "ui/ShowroomAccess.h"
#include "ui/UIDualButton.h"

namespace tavrel {

NewBedsController* UIDualButtonController::_serintoController() const {
    return CurrentShowroomBed();
}

TAVREL_REGISTER(UIDualButtonController) {
    registry.Component<UIDualButtonController>("UIDualButtonController")
        .Summary("A two-sided button and the movement and flag it stands for")
        .Field("_dualButton", &UIDualButtonController::_dualButton)
        .Field("_flagName", &UIDualButtonController::_flagName)
        .Field("_eventOnName", &UIDualButtonController::_eventOnName)
        .Field("_sequenceIdentifier", &UIDualButtonController::_sequenceIdentifier)
        .Field("_reverseSequence", &UIDualButtonController::_reverseSequence);
}

} // namespace tavrel
