#pragma once
// One step of a guided training session, as the scene data sets it.
#include "platform/assets/AudioClip.h"
#include "platform/core/EventList.h"
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace tavrel {

struct Progress {
    // A label for the step; nothing reads it.
    std::string name;
    // The voice instruction.
    AssetRef<AudioClip> clip;
    // The step's conditions, all false at the start; the step completes when every one is met.
    std::vector<bool> bools;
    // Fires once, when the last condition is met.
    EventList stepEvent;
    // Touchable objects of the step: off while its instruction plays, on once it has ended.
    std::vector<Ref<Collider>> colliders;
};

} // namespace tavrel
