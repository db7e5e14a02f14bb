#pragma once
// The pinch meter of the left hand.
#include "interaction/PinchMeter.h"

namespace tavrel {

class MyLeftHandTracking final : public PinchMeter {
public:
    float LeftInterFingersDistance() const { return InterFingersDistance(); }
};

} // namespace tavrel
