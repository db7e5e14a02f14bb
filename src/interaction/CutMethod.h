#pragma once
// A cut: covers the view with the sphere around the head, switches off objsOff_1 and on objsOn_1
// (each in list order), uncovers the view, and then reports condition 0 of the current training
// step, 2.4 s after the call.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "session/ProgressManager.h"

#include <vector>

namespace tavrel {

class CutMethod : public Component {
public:
    Ref<Animator> kouleAni;
    std::vector<Ref<GameObject>> objsOff_1;
    std::vector<Ref<GameObject>> objsOn_1;
    Ref<ProgressManager> progress;

    void Strih();
    Routine CutMetoda();
};

} // namespace tavrel
