/*
 * Registers the left hand's meter through the shared PinchMeter registration, exposing its
 * distance as LeftInterFingersDistance.
 */
#include "interaction/MyLeftHandTracking.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(MyLeftHandTracking) {
    RegisterPinchMeter<MyLeftHandTracking>(registry, "MyLeftHandTracking", "LeftInterFingersDistance",
                                           &MyLeftHandTracking::LeftInterFingersDistance);
}

} // namespace tavrel
