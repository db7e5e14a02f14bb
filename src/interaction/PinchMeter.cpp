/*
 * Measures a hand's pinch as an average of thumb-to-finger distances, and holds the one
 * registration that both hand types share.
 */
#include "interaction/PinchMeter.h"

#include "interaction/MyLeftHandTracking.h"
#include "interaction/MyRightHandTracking.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

#include <limits>

namespace tavrel {

float PinchMeter::InterFingersDistance() const {
    // Without this the mean would be 0 / 0, which is not a number; infinity compares as farther
    // than any finite threshold.
    if (OtherFingers.empty()) return std::numeric_limits<float>::infinity();
    const Vector3 thumb = Thumb->transform().position();
    float sum = 0;
    for (const auto& finger : OtherFingers)
        sum += glm::distance(thumb, finger->transform().position());
    // Fingers 0.02 m and 0.06 m from the thumb give 0.04, so one distant finger can keep a pinch
    // from closing.
    return sum / static_cast<float>(OtherFingers.size());
}

template <class T>
void RegisterPinchMeter(Registry& registry, const char* name, const char* property,
                        float (T::*distance)() const) {
    registry.Component<T>(name)
        .Summary("Mean distance from the thumb tip to the other fingertips of one hand")
        .TAVREL_FIELD(Thumb)
        .TAVREL_FIELD(OtherFingers)
        .Property(property, distance)
        .Validate([](const T& meter, ReadContext& context) {
            // Reports an empty list against the OtherFingers field when the data is validated.
            if (!meter.OtherFingers.empty()) return;
            ReadContext::Scope scope(context, "OtherFingers");
            context.Error("a pinch needs at least one finger besides the thumb");
        });
}

// The template's body is only in this file, so each hand type needs its instantiation here or its
// registration will not link.
template void RegisterPinchMeter<MyLeftHandTracking>(Registry&, const char*, const char*,
                                                     float (MyLeftHandTracking::*)() const);
template void RegisterPinchMeter<MyRightHandTracking>(Registry&, const char*, const char*,
                                                      float (MyRightHandTracking::*)() const);

} // namespace tavrel
