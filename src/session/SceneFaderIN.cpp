#include "session/SceneFaderIN.h"

#include "platform/reflect/Reflect.h"
#include "session/FadeStep.h"

namespace tavrel {

void SceneFaderIN::Awake() {
    fadeRenderer = fadeObject->GetComponent<Renderer>();
}

void SceneFaderIN::OnEnable() {
    StartRoutine(StartDelayedFade(0.1f), "StartDelayedFade");
}

Routine SceneFaderIN::StartDelayedFade(float seconds) {
    co_await WaitForSeconds{seconds};
    StartRoutine(Fade(fadeDirection), "Fade");
}

Routine SceneFaderIN::Fade(FadeDirection direction) {
    float alpha = direction == FadeDirection::Out ? 1.0f : 0.0f;
    if (direction == FadeDirection::In) {
        while (alpha <= 1.0f) {
            SetColorImage(alpha, direction);
            co_await NextFrame{};
        }
    } else {
        while (alpha >= 0.0f) {
            SetColorImage(alpha, direction);
            co_await NextFrame{};
        }
    }
    fadeFishished = true;
}

void SceneFaderIN::SetColorImage(float& alpha, FadeDirection direction) {
    FadeStep(*fadeRenderer, alpha, direction == FadeDirection::In, fadeSpeed);
}

TAVREL_REGISTER(SceneFaderIN) {
    registry.Enum<SceneFaderIN::FadeDirection>(
        "SceneFaderIN.FadeDirection",
        {{"In", SceneFaderIN::FadeDirection::In}, {"Out", SceneFaderIN::FadeDirection::Out}});
    registry.Component<SceneFaderIN>("SceneFaderIN")
        .Summary("Fades the view from clear to dark when switched on")
        .Field("fadeObject", &SceneFaderIN::fadeObject)
        .Field("fadeSpeed", &SceneFaderIN::fadeSpeed)
        .Field("fadeFishished", &SceneFaderIN::fadeFishished)
        .Field("fadeRenderer", &SceneFaderIN::fadeRenderer)
        .Field("fadeDirection", &SceneFaderIN::fadeDirection)
        .Method("SetColorImage", &SceneFaderIN::SetColorImage);
}

} // namespace tavrel
