/*
 * Registers the button reference and the flag, event and sequence settings with reflection, and
 * looks up the current showroom bed on each call instead of keeping a pointer to it.
 */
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
        .TAVREL_FIELD(_dualButton)
        .TAVREL_FIELD(_flagName)
        .TAVREL_FIELD(_eventOnName)
        .TAVREL_FIELD(_sequenceIdentifier)
        .TAVREL_FIELD(_reverseSequence);
}

} // namespace tavrel
