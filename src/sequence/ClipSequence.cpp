/*
 * Maps the sequence operations onto one named clip of the bed. Commands go out through the bed,
 * and progress is read back from the clip's normalized time. Update notices when a backward play
 * has arrived, so _isIdentity changes between calls too.
 */
#include "sequence/ClipSequence.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/reflect/Reflect.h"
#include "sequence/BedController.h"

namespace tavrel {

ClipState* ClipSequence::clip() const {
    BedController* bed = _bed.get();
    ClipPlayer* player = bed ? bed->animation() : nullptr;
    return player ? player->GetState(_clipName) : nullptr;
}

bool ClipSequence::isCompleted() const {
    const ClipState* state = clip();
    return state && state->normalizedTime() >= 1;
}

void ClipSequence::PlayForward() {
    if (!isInited()) return;
    // Cleared before the clip moves, so exclusion checks count the sequence as away from the
    // moment it is asked to play.
    _isIdentity = false;
    _bed->Play(_clipName, BedController::PlayDirection::Forward);
}

void ClipSequence::PlayBackward() {
    if (!isInited()) return;
    _isIdentity = false;
    _bed->Play(_clipName, BedController::PlayDirection::Backward);
}

void ClipSequence::Pause() {
    if (isInited()) _bed->Pause(_clipName);
}

Task<void> ClipSequence::ResetToIdentity() {
    co_await ResetClipToIdentity(_clipName);
    // Set only after the wait, so the sequence still counts as away while it winds back.
    _isIdentity = true;
}

void ClipSequence::InstantResetToIdentity() {
    if (!isInited()) return;
    _bed->Stop(_clipName);
    _bed->animation()->Sample(_clipName); // stopping leaves the last pose; identity is the first frame
    _isIdentity = true;
}

void ClipSequence::InstantResetToComplete() {
    ClipState* state = clip();
    if (!state) return;
    _bed->Stop(_clipName);
    // Set after Stop, which takes the clip back to its start.
    state->set_normalizedTime(1);
    _bed->animation()->Sample(_clipName);
    _isIdentity = false;
}

void ClipSequence::Update() {
    ClipState* state = clip();
    // Only a clip running backward arrives; one paused at 0 or just starting forward does not.
    if (!state || !state->playing() || state->speed() >= 0 || state->normalizedTime() > 0) return;
    _bed->Stop(_clipName);
    _isIdentity = true;
}

TAVREL_REGISTER(ClipSequence) {
    registry.Component<ClipSequence>("ClipSequence")
        .Base<Sequence>()
        .Summary("A sequence that plays one clip of its bed forward or backward")
        .TAVREL_FIELD(_clipName);
}

} // namespace tavrel
