/*
 * Turns a speed factor and the clock's time step into slider steps, and the slider value into
 * poses. The two halves are separate: changing the value moves no bone until UpdateParentBones
 * runs.
 */
#include "showroom/BedMovement.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <sstream>

namespace tavrel {

float BedMovement::StepSize(float speedCoeficient) const {
    // A movement built in code without a travel time jumps rather than dividing by zero.
    if (!(_movingTime > 0)) return speedCoeficient >= 0 ? 1.0f : -1.0f;
    // A record has no scene to ask; it steps only inside its controller's frame, whose runtime this is.
    const Runtime* runtime = Runtime::Current();
    const float deltaTime = runtime ? runtime->clock().deltaTime() : 0.0f;
    // At speed 1 with _movingTime 10 and a step of 0.02 s the slider gains 0.002, so 500 steps
    // make a full travel.
    return speedCoeficient * deltaTime / _movingTime;
}

void BedMovement::UpdateParentBones() const {
    for (const ParentBone& bone : _parentBones)
        bone.SetBonePosition(_sliderValue);
    for (const Ref<MovablePart>& piston : _pistons)
        if (MovablePart* part = piston.get()) part->UpdateRotation();
}

void BedMovement::ChangeSliderValue(float speedCoeficient) {
    _sliderValue = std::clamp(_sliderValue + StepSize(speedCoeficient), 0.0f, 1.0f);
}

bool BedMovement::MoveSliderValueToTarget(float speedCoeficient, float target) {
    const float step = StepSize(speedCoeficient);
    float next;
    bool reached;
    // The direction comes from this comparison, so the coefficient must be positive; a negative
    // one would lead away from the target.
    if (_sliderValue > target) {
        next = _sliderValue - step;
        reached = next <= target;
    } else {
        next = _sliderValue + step;
        reached = next >= target;
    }
    // Storing the target itself removes overshoot: from 0.95 with a step of 0.1 toward 1, next is
    // 1.05 and 1 is kept.
    _sliderValue = reached ? target : next;
    return reached;
}

TAVREL_REGISTER(BedMovement) {
    registry.Record<BedMovement>("BedMovement")
        .TAVREL_FIELD(_name)
        .TAVREL_FIELD(_sliderValue)
        .TAVREL_FIELD(_movingTime)
        .TAVREL_FIELD(_parentBones)
        .TAVREL_FIELD(_pistons)
        .Validate([](const BedMovement& movement, ReadContext& context) {
            if (movement._movingTime > 0) return;
            std::ostringstream message;
            message << "_movingTime of movement '" << movement._name
                    << "' must be greater than 0 seconds, got " << movement._movingTime;
            ReadContext::Scope scope(context, "_movingTime");
            context.Error(message.str());
        });
}

} // namespace tavrel
