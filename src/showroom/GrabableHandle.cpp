/*
 * Turns a hand's travel into a slider value: BeginGrab records the hand position, world axis and
 * slider value, and Drag measures each later position against that record, so rounding does not
 * build up from frame to frame.
 */
#include "showroom/GrabableHandle.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "showroom/NewBedsController.h"

#include <algorithm>

namespace tavrel {

NewBedsController* GrabableHandle::Controller() const {
    if (NewBedsController* bed = _bedController.get()) return bed;
    return gameObject().GetComponentInParent<NewBedsController>();
}

bool GrabableHandle::BeginGrab(const Vector3& handPosition) {
    NewBedsController* bed = Controller();
    const BedMovement* movement = bed ? bed->GetBedMovement(_bedMovementName) : nullptr;
    // Drag divides by _travel, so zero, negative and NaN travels are refused here; the negated
    // comparison is what catches NaN.
    if (!movement || !(_travel > 0)) return false;
    const Vector3 axis = transform().TransformDirection(_axis);
    if (glm::length(axis) < 1e-6f) return false;
    grabAxis_ = glm::normalize(axis);
    grabPosition_ = handPosition;
    grabValue_ = movement->_sliderValue;
    grabbed_ = true;
    return true;
}

void GrabableHandle::Drag(const Vector3& handPosition) {
    if (!grabbed_) return;
    NewBedsController* bed = Controller();
    if (!bed) {
        grabbed_ = false;
        return;
    }
    const float along = glm::dot(handPosition - grabPosition_, grabAxis_);
    // With _travel 0.3, a grab at value 0.2 and a hand now 0.15 m along the axis give 0.2 + 0.5 =
    // 0.7.
    bed->ChangeBedMovementValue(_bedMovementName, std::clamp(grabValue_ + along / _travel, 0.0f, 1.0f));
}

TAVREL_REGISTER(GrabableHandle) {
    registry.Component<GrabableHandle>("GrabableHandle")
        .Summary("A bed handle: a pinching hand's travel along _axis moves one movement")
        .TAVREL_FIELD(_bedMovementName)
        .TAVREL_FIELD(_axis)
        .TAVREL_FIELD(_travel)
        .TAVREL_FIELD(_grabRadius)
        .TAVREL_FIELD(_bedController)
        .Property("IsGrabbed", &GrabableHandle::IsGrabbed);
}

} // namespace tavrel
