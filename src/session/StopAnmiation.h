#pragma once
// Pauses and resumes the clip state "OtocSes" of a clip player, for animation events and controls.
// Scene files name the type by this exact spelling: do not correct it.
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace tavrel {

class StopAnmiation : public Component {
public:
    Ref<ClipPlayer> anim;

    // Speed of "OtocSes" to 0: the clip holds where it is and still counts as playing.
    void Pauza();
    // Speed of "OtocSes" back to 1.
    void Pokracuj();
};

} // namespace tavrel
