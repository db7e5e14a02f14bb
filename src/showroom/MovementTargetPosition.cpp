/*
 * Registers one sequence entry as a plain record; its BedMovement reference is exposed too, though
 * AssignBedMovements overwrites it from BedMovementName.
 */
#include "showroom/MovementTargetPosition.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(MovementTargetPosition) {
    registry.Record<MovementTargetPosition>("MovementTargetPosition")
        .TAVREL_FIELD(BedMovementName)
        .TAVREL_FIELD(BedMovementTargetValue)
        .TAVREL_FIELD(BedMovement)
        .TAVREL_FIELD(StopOnCheckpoints)
        .TAVREL_FIELD(Checkpoints)
        .TAVREL_FIELD(CanIncrease);
}

} // namespace tavrel
