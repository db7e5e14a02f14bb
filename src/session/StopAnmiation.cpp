#include "session/StopAnmiation.h"

#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {
constexpr const char* kClip = "OtocSes";

void SetSpeed(const Ref<ClipPlayer>& anim, float speed) {
    ClipState* state = anim->GetState(kClip);
    if (!state) {
        // A player builds its clip states when it wakes, so a clip of the scene data has none while
        // the player's object has never been active; naming the clip as missing would mislead.
        const bool defined = std::any_of(anim->clips.begin(), anim->clips.end(),
                                         [](const AnimationClipData& clip) { return clip.name == kClip; });
        if (defined)
            throw std::runtime_error(anim->Describe() +
                                     " has not woken yet (its object has not been active), so clip \"" +
                                     kClip + "\" cannot change speed");
        throw std::runtime_error(anim->Describe() + " has no clip \"" + kClip + "\"");
    }
    state->set_speed(speed);
}
} // namespace

void StopAnmiation::Pauza() {
    SetSpeed(anim, 0.0f);
}

void StopAnmiation::Pokracuj() {
    SetSpeed(anim, 1.0f);
}

TAVREL_REGISTER(StopAnmiation) {
    registry.Component<StopAnmiation>("StopAnmiation")
        .Summary("Pauses (Pauza) and resumes (Pokracuj) the clip \"OtocSes\" of anim")
        .TAVREL_FIELD(anim)
        .Method("Pauza", &StopAnmiation::Pauza)
        .Method("Pokracuj", &StopAnmiation::Pokracuj);
}

} // namespace tavrel
