/*
 * Moves one slider through a routine that PlayAnimation starts and StopAnimation ends. At each
 * physics step Play asks the movement record for one step toward the target. Progress lives in the
 * record's slider value, so a new run continues from wherever the slider stands.
 */
#include "showroom/BedAnimation.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

float BedAnimation::SpeedFor(const BedMovement& movement) const {
    if (!(_duration > 0) || !(movement._movingTime > 0)) return 1;
    // StepSize divides by _movingTime, so this factor cancels it and a full travel takes
    // _duration: 10 s played in 5 s gives speed 2.
    return movement._movingTime / _duration;
}

void BedAnimation::PlayAnimation(AnimationType type) {
    routine_.Stop();
    routine_ = StartRoutine(Play(type), "BedAnimation");
}

void BedAnimation::StopAnimation() {
    routine_.Stop();
}

Routine BedAnimation::Play(AnimationType type) {
    float target = type == AnimationType::BACKWARD ? 0.0f : 1.0f;
    for (;;) {
        // Looked up at every step: the controller that owns the record may be gone.
        BedMovement* movement = _bedMovement.get();
        if (!movement) co_return;
        if (movement->MoveSliderValueToTarget(SpeedFor(*movement), target)) {
            if (type != AnimationType::FORWARD_AND_BACKWARD) co_return;
            // Clearing _looping on the way up does not end the run at 1; it turns and finishes at
            // 0.
            if (target == 0.0f && !_looping) co_return; // a cycle ends back at 0
            target = 1.0f - target;
        }
        co_await NextFixedStep{};
    }
}

TAVREL_REGISTER(BedAnimation) {
    registry.Enum<AnimationType>("AnimationType",
                                 {{"FORWARD", AnimationType::FORWARD},
                                  {"BACKWARD", AnimationType::BACKWARD},
                                  {"FORWARD_AND_BACKWARD", AnimationType::FORWARD_AND_BACKWARD}});
    registry.Component<BedAnimation>("BedAnimation")
        .Summary("Plays one bed movement forward, backward or back and forth")
        .TAVREL_FIELD(_bedMovement)
        .TAVREL_FIELD(_duration)
        .TAVREL_FIELD(_looping)
        .Property("IsPlaying", &BedAnimation::IsPlaying)
        .Method("PlayAnimation", &BedAnimation::PlayAnimation)
        .Method("StopAnimation", &BedAnimation::StopAnimation);
}

} // namespace tavrel
