#pragma once
// One motorised degree of freedom of a bed. Everything that moves a bed changes only the slider value
// (0 and 1 are the two ends of the travel); posing turns it into bone and piston poses.
#include "showroom/MovablePart.h"
#include "showroom/ParentBone.h"

#include <string>
#include <vector>

namespace tavrel {

struct BedMovement {
    std::string _name;                      // unique within one bed
    float _sliderValue = 0;                 // position at start in the scene data
    float _movingTime = 0;                  // seconds for 0 -> 1 at speed 1; the loader requires it above 0
    std::vector<ParentBone> _parentBones;   // posed in this order
    std::vector<Ref<MovablePart>> _pistons; // re-aimed in this order, after the bones

    const std::string& Name() const { return _name; }

    // Poses the bones from _sliderValue, then re-aims the pistons. Allocates nothing.
    void UpdateParentBones() const;
    // Sets the value as given, unclamped.
    void ChangeSliderToSpecificValue(float value) { _sliderValue = value; }
    // One step up (down for a negative coefficient), clamped to 0..1.
    void ChangeSliderValue(float speedCoeficient);
    // One step toward `target`, never past it; true when the target is reached in this step (at once
    // when the value is already there). The target itself is not clamped.
    bool MoveSliderValueToTarget(float speedCoeficient, float target);
    float GetSliderValue() const { return _sliderValue; }
    // speedCoeficient * deltaTime / _movingTime: the frame time during a frame, the physics step inside
    // a fixed-step routine, so a full travel takes _movingTime at any update rate.
    float StepSize(float speedCoeficient) const;
};

} // namespace tavrel
