/*
 * Plays the teleport as one timed routine, so teleport returns while later steps are still to
 * come.
 */
#include "interaction/TeleportAndBool.h"

#include "interaction/CoverSphere.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void TeleportAndBool::teleport() {
    StartRoutine(teleportace(), "teleportace");
}

Routine TeleportAndBool::teleportace() {
    progress->True(0);
    kouleAni->SetTrigger(kCover);
    co_await WaitForSeconds{1.8};
    // Runs 1.8 s after the cover trigger, so that the rig jumps out of sight; Vypnout follows once
    // the rig stands in its new place.
    recenter->ResetVRPosition();
    Vypnout.Invoke();
    co_await WaitForSeconds{0.1};
    kouleAni->SetTrigger(kUncover);
}

TAVREL_REGISTER(TeleportAndBool) {
    registry.Component<TeleportAndBool>("TeleportAndBool")
        .Summary("Reports the step, covers the view, recentres the player and uncovers the view")
        .TAVREL_FIELD(recenter)
        .TAVREL_FIELD(kouleAni)
        .TAVREL_FIELD(progress)
        .TAVREL_FIELD(Vypnout)
        .Method("teleport", &TeleportAndBool::teleport);
}

} // namespace tavrel
