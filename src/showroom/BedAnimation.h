#pragma once
// Plays one movement of a bed by itself: forward to 1, backward to 0, or back and forth while
// _looping stays set. Sequences use it for their start, end and loop animations. It steps once per
// physics step, like the sequences, so it keeps pace at any frame rate.
#include "platform/core/Component.h"
#include "showroom/BedMovementRef.h"

#include <string>

namespace tavrel {

enum class AnimationType { FORWARD = 0, BACKWARD = 1, FORWARD_AND_BACKWARD = 2 };

class BedAnimation : public Component {
public:
    BedMovementRef _bedMovement; // the scene data gives the name; the bed's controller resolves it
    float _duration = 1;         // seconds for one travel between 0 and 1 (0 or less: the movement's own)
    bool _looping = false;       // a back-and-forth run stops at the end of the cycle once cleared

    // Replaces whatever this animation was playing.
    void PlayAnimation(AnimationType type);
    void StopAnimation();
    bool IsPlaying() const { return routine_.IsRunning(); }
    const std::string& GetBedMovementName() const { return _bedMovement.Name(); }

private:
    Routine Play(AnimationType type);
    float SpeedFor(const BedMovement& movement) const;
    RoutineHandle routine_;
};

} // namespace tavrel
