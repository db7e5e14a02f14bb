#pragma once
// One named command of a bed (raise the height, tilt the surface...): the movements it drives
// together, how its direction flips, and the animations that accompany a run.
#include "platform/core/Component.h"
#include "showroom/BedAnimation.h"
#include "showroom/MovementTargetPosition.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class BedSequence : public Component {
public:
    std::string Name;
    float SpeedMultiplier = 1;
    std::vector<MovementTargetPosition> MovementTargetPositions; // [0] leads
    RoutineHandle MovementIEnumerator;             // this sequence's own run, when IsSingleMovement is clear
    bool IsSingleMovement = false;                 // shares the bed's one single-movement slot
    bool CanChangeDirection = false;               // a start rewrites the targets from Increase and MaxValue
    bool HasSameDirections = false;                // the other entries follow the leader (else mirror it)
    bool Increase = true;                          // direction of the next run
    float MaxValue = 1;                            // target of a rising run
    std::vector<Ref<BedAnimation>> StartAnimation; // played forward when a run starts
    std::vector<Ref<BedAnimation>> EndAnimation;   // played backward when a run ends or is stopped
    Ref<BedAnimation> LoopAnimation;               // back and forth while the run moves

    // What MovementIEnumerator holds, for scenarios and tools: null, "running" or "finished".
    std::optional<std::string> MovementIEnumeratorState() const;
};

// How a routine slot reads from outside: null when empty, else "running" or "finished".
std::optional<std::string> DescribeRoutineSlot(const RoutineHandle& slot);

} // namespace tavrel
