/*
 * Turns the clip's progress into single notices: reached_ remembers that arrival was announced, so
 * flag and event go out once per trip, not on every update.
 */
#include "sequence/PositionSequence.h"

#include "platform/reflect/Reflect.h"
#include "sequence/BedController.h"

namespace tavrel {

void PositionSequence::Update() {
    // Comes first because it may set _isIdentity, which the test below then sees in the same
    // update.
    ClipSequence::Update();
    if (!isInited()) return;
    if (!reached_ && isCompleted()) {
        reached_ = true;
        if (!_flagName.empty()) _bed->SetFlag(_flagName);
        if (!_reachedEvent.empty()) _bed->SendBedEvent(_reachedEvent);
    } else if (reached_ && _isIdentity) {
        // A clip on its way back at 0.5 still keeps the flag up.
        reached_ = false;
        if (!_flagName.empty()) _bed->UnsetFlag(_flagName);
    }
}

TAVREL_REGISTER(PositionSequence) {
    registry.Component<PositionSequence>("PositionSequence")
        .Base<ClipSequence>()
        .Summary("A clip sequence that raises a bed flag and sends a bed event when its position is reached")
        .TAVREL_FIELD(_flagName)
        .TAVREL_FIELD(_reachedEvent);
}

} // namespace tavrel
