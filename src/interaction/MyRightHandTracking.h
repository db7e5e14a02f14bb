#pragma once
// The pinch meter of the right hand.
#include "interaction/PinchMeter.h"

namespace tavrel {

class MyRightHandTracking final : public PinchMeter {
public:
    float RightInterFingersDistance() const { return InterFingersDistance(); }
};

} // namespace tavrel
