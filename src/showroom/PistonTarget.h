#pragma once
// A piston (or any strut) hanging between two moving parts: its forward axis follows a point on the
// other part.
#include "platform/core/Transform.h"
#include "showroom/MovablePart.h"

namespace tavrel {

class PistonTarget : public MovablePart {
public:
    Ref<Transform> _lookAtPosition; // empty: the piston stays as it is

    // Points this transform's forward axis at _lookAtPosition, world up as up.
    void UpdateRotation() override;
};

} // namespace tavrel
