#pragma once
// Lifts its object by 0.0008 m a frame for 250 frames, 0.2 m in all. Counted in frames, so the
// speed follows the frame rate.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class JedNahoru : public Component {
public:
    Vector3 tempPos{0, 0, 0};
    int i = 0; // frames lifted so far

    void Update() override;
};

} // namespace tavrel
