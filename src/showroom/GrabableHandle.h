#pragma once
// A handle on a bed part that a pinching hand drags: the hand's travel along the handle's axis moves
// one movement's slider. HandsController finds the handle and drives the grab. Scene files name the
// type by this exact spelling: do not correct it.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>

namespace tavrel {

class NewBedsController;

class GrabableHandle : public Component {
public:
    std::string _bedMovementName;          // the movement the handle drives
    Vector3 _axis{0, 1, 0};                // local direction in which pulling raises the value
    float _travel = 0.3f;                  // metres of hand travel for the whole 0..1 range
    float _grabRadius = 0.08f;             // metres from the handle within which a pinch takes it
    Ref<NewBedsController> _bedController; // empty: the controller among the handle's parents

    const std::string& GetBedMovementName() const { return _bedMovementName; }
    NewBedsController* Controller() const;
    // Starts a grab by a hand at `handPosition` (world); false when the movement cannot be found.
    bool BeginGrab(const Vector3& handPosition);
    // Moves the slider for the hand now at `handPosition`, clamped to 0..1.
    void Drag(const Vector3& handPosition);
    void EndGrab() { grabbed_ = false; }
    bool IsGrabbed() const { return grabbed_; }

private:
    bool grabbed_ = false;
    Vector3 grabPosition_{0, 0, 0};
    Vector3 grabAxis_{0, 1, 0}; // world axis at the grab: the handle itself moves with the bed
    float grabValue_ = 0;
};

} // namespace tavrel
