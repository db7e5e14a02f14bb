#pragma once
// How closed a hand's pinch is: the mean world distance from the thumb tip to each other fingertip.
// MyLeftHandTracking and MyRightHandTracking are its two hands.
#include "platform/core/Component.h"

#include <vector>

namespace tavrel {

class Registry;

class PinchMeter : public Component {
public:
    Ref<GameObject> Thumb;
    std::vector<Ref<GameObject>> OtherFingers; // at least one

    // Metres; infinite (never a pinch) without other fingers.
    float InterFingersDistance() const;
};

// Registers a hand's meter under `name` with its distance property `property`.
template <class T>
void RegisterPinchMeter(Registry& registry, const char* name, const char* property,
                        float (T::*distance)() const);

} // namespace tavrel
