#include "session/StopAnmiation.h"

#include "platform/reflect/Reflect.h"

#include <stdexcept>

namespace tavrel {

namespace {
constexpr const char* kClip = "OtocSes";

void SetSpeed(const Ref<ClipPlayer>& anim, float speed) {
    ClipState* state = anim->GetState(kClip);
    if (!state) throw std::runtime_error(anim->Describe() + " has no clip \"" + kClip + "\"");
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
        .Field("anim", &StopAnmiation::anim)
        .Method("Pauza", &StopAnmiation::Pauza)
        .Method("Pokracuj", &StopAnmiation::Pokracuj);
}

} // namespace tavrel
