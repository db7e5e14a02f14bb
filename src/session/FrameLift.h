#pragma once
// Lifts its object by 0.0008 m a frame for a fixed number of frames. Counted in frames, so the
// speed follows the frame rate.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/reflect/Registry.h"

namespace tavrel {

template <int Frames> class FrameLift : public Component {
public:
    static constexpr float kStep = 0.0008f;

    Vector3 tempPos{0, 0, 0};
    int i = 0; // frames lifted so far

    void Update() override {
        if (i >= Frames) return;
        tempPos = transform().position();
        tempPos.y += kStep;
        transform().set_position(tempPos);
        ++i;
    }
};

// Registers a lift type under `name` with its fields.
template <class T>
void RegisterFrameLift(Registry& registry, const std::string& name, const std::string& summary);

} // namespace tavrel
