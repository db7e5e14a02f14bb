#pragma once
// A moving part of a bed model that is re-aimed after the bones of its movement are posed.
#include "platform/core/Component.h"

namespace tavrel {

class MovablePart : public Component {
public:
    // Re-aims the part; the base has nothing to aim.
    virtual void UpdateRotation() {}
};

} // namespace tavrel
