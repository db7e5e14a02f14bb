/*
 * Registers the right hand's meter through the shared PinchMeter registration, exposing its
 * distance as RightInterFingersDistance.
 */
#include "interaction/MyRightHandTracking.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(MyRightHandTracking) {
    RegisterPinchMeter<MyRightHandTracking>(registry, "MyRightHandTracking", "RightInterFingersDistance",
                                            &MyRightHandTracking::RightInterFingersDistance);
}

} // namespace tavrel
