#pragma once
// One movement's part in a sequence: which movement, where to, and how it may rise.
#include "showroom/BedMovementRef.h"

#include <string>
#include <vector>

namespace tavrel {

struct MovementTargetPosition {
    std::string BedMovementName;      // the _name of a movement of the same bed
    float BedMovementTargetValue = 0; // rewritten by direction changes
    BedMovementRef BedMovement;       // resolved from BedMovementName when the sequence starts
    bool StopOnCheckpoints = false;
    std::vector<float> Checkpoints; // ascending; a rising run stops at the next one above its value
    bool CanIncrease = true;        // false: the entry only ever lowers its movement
};

} // namespace tavrel
