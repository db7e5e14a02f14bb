#pragma once
// A teleport to a new standing point: reports condition 0 of the current training step at once,
// covers the view with the sphere around the head, recentres the player on the recentring mark,
// fires Vypnout while the view is covered, and uncovers it.
#include "interaction/Recenter_CameraUplneNovy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "session/ProgressManager.h"

namespace tavrel {

class TeleportAndBool : public Component {
public:
    Ref<Recenter_CameraUplneNovy> recenter;
    Ref<Animator> kouleAni; // the covering sphere: trigger "Up" covers, "Down" uncovers
    Ref<ProgressManager> progress;
    EventList Vypnout;

    void teleport();
    Routine teleportace();
};

} // namespace tavrel
