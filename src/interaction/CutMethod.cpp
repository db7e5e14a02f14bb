/*
 * Runs a timed cut as a routine: Strih starts CutMetoda, which spaces its steps with waits instead
 * of blocking the frame.
 */
#include "interaction/CutMethod.h"

#include "interaction/CoverSphere.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void CutMethod::Strih() {
    StartRoutine(CutMetoda(), "CutMetoda");
}

Routine CutMethod::CutMetoda() {
    kouleAni->SetTrigger(kCover);
    // Gives the sphere time to close before the objects change.
    co_await WaitForSeconds{2.0};
    // Off before on, so an object in both lists ends up active.
    for (const auto& object : objsOff_1)
        object->SetActive(false);
    for (const auto& object : objsOn_1)
        object->SetActive(true);
    co_await WaitForSeconds{0.1};
    kouleAni->SetTrigger(kUncover);
    co_await WaitForSeconds{0.3};
    progress->True(0);
}

TAVREL_REGISTER(CutMethod) {
    registry.Component<CutMethod>("CutMethod")
        .Summary("Covers the view, swaps two lists of objects, uncovers it, then reports the step")
        .TAVREL_FIELD(kouleAni)
        .TAVREL_FIELD(objsOff_1)
        .TAVREL_FIELD(objsOn_1)
        .TAVREL_FIELD(progress)
        .Method("Strih", &CutMethod::Strih);
}

} // namespace tavrel
