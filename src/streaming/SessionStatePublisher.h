#pragma once
// Tells watchers of the stream where the trainee is: each frame it writes the scene's name, the
// current training step (index, count, instruction, which conditions are met, seconds in it), what
// the gaze rests on and what each hand holds or touches, as one JSON object, to the run's CastState.
// A streamer with SendState sends it beside every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace tavrel {

class EyeCast;
class MyGrabbableObject;
class ProgressManager;

class SessionStatePublisher : public Component {
public:
    Ref<ProgressManager> Progress; // the training's steps; the scene's own when not set
    Ref<EyeCast> Gaze;             // the gaze ray; the scene's own when not set

    void Start() override;
    void LateUpdate() override;

    // The state as published (also before the first publish).
    std::string StateJson();

private:
    std::vector<Ref<MyGrabbableObject>> grabbables_;
    int stepIndex_ = -1;
    double stepStartedAt_ = 0;
};

} // namespace tavrel
