#pragma once
// One bone of a bed model posed by one movement: over its part of the slider's travel it moves from
// the first border pose to the second.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "showroom/SliderRange.h"

#include <vector>

namespace tavrel {

struct ParentBone {
    Ref<Transform> _parentBone;
    SliderRange _affectedSliderValue;
    bool _affectRotation = false;
    std::vector<Vector3> _borderRotations; // Euler degrees: [0] at the bottom of the range, [1] at the top
    bool _affectPosition = false;
    std::vector<Vector3> _borderPositions; // local positions: [0] at the bottom, [1] at the top

    // Poses the bone for slider value `phase`. Euler angles are interpolated, not rotations, so a
    // border pair of 0 and 350 degrees turns the bone through 350 degrees.
    void SetBonePosition(float phase) const;
    // The bone's progress through its own range, 0..1.
    float RangePhase(float phase) const;
};

} // namespace tavrel
