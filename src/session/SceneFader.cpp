#include "session/SceneFader.h"

#include "platform/reflect/Reflect.h"
#include "session/FadeStep.h"

namespace tavrel {

void SceneFader::Awake() {
    fadeRenderer = fadeObject->GetComponent<Renderer>();
}

void SceneFader::OnEnable() {
    StartRoutine(StartDelayedFade(0.1f), "StartDelayedFade");
}

Routine SceneFader::StartDelayedFade(float seconds) {
    co_await WaitForSeconds{seconds};
    StartRoutine(Fade(fadeDirection), "Fade");
}

Routine SceneFader::Fade(FadeDirection direction) {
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

void SceneFader::SetColorImage(float& alpha, FadeDirection direction) {
    FadeStep(*fadeRenderer, alpha, direction == FadeDirection::In, fadeSpeed);
}

TAVREL_REGISTER(SceneFader) {
    registry.Enum<SceneFader::FadeDirection>(
        "SceneFader.FadeDirection",
        {{"In", SceneFader::FadeDirection::In}, {"Out", SceneFader::FadeDirection::Out}});
    registry.Component<SceneFader>("SceneFader")
        .Summary("Fades the view from dark to clear when switched on")
        .Field("fadeObject", &SceneFader::fadeObject)
        .Field("fadeSpeed", &SceneFader::fadeSpeed)
        .Field("fadeFishished", &SceneFader::fadeFishished)
        .Field("fadeRenderer", &SceneFader::fadeRenderer)
        .Field("fadeDirection", &SceneFader::fadeDirection)
        .Method("SetColorImage", &SceneFader::SetColorImage);
}

} // namespace tavrel
