#include "showroom/MovementTargetPosition.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(MovementTargetPosition) {
    registry.Record<MovementTargetPosition>("MovementTargetPosition")
        .Field("BedMovementName", &MovementTargetPosition::BedMovementName)
        .Field("BedMovementTargetValue", &MovementTargetPosition::BedMovementTargetValue)
        .Field("BedMovement", &MovementTargetPosition::BedMovement)
        .Field("StopOnCheckpoints", &MovementTargetPosition::StopOnCheckpoints)
        .Field("Checkpoints", &MovementTargetPosition::Checkpoints)
        .Field("CanIncrease", &MovementTargetPosition::CanIncrease);
}

} // namespace tavrel
