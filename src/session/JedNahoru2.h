#pragma once
// JedNahoru's longer lift: 0.0008 m a frame for 350 frames, 0.28 m in all.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class JedNahoru2 : public Component {
public:
    Vector3 tempPos{0, 0, 0};
    int i = 0; // frames lifted so far

    void Update() override;
};

} // namespace tavrel
