/*
 * Runs a fade as a chain: OnEnable starts StartDelayedFade, which starts Fade, which calls
 * SetColorImage once a frame. Awake has to have stored the renderer before the first step uses it.
 * The progress value is local to each Fade and passed by reference, so overlapping fades count
 * separately while writing to the same material.
 */
#include "session/Fader.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "session/SceneFader.h"
#include "session/SceneFaderIN.h"

namespace tavrel {

template <int D> void Fader<D>::Awake() {
    fadeRenderer = fadeObject->template GetComponent<Renderer>();
}

template <int D> void Fader<D>::OnEnable() {
    StartRoutine(StartDelayedFade(0.1f), "StartDelayedFade");
}

template <int D> Routine Fader<D>::StartDelayedFade(float seconds) {
    co_await WaitForSeconds{seconds};
    // fadeDirection is read after the wait, so a change made meanwhile still counts; Fade then
    // holds its own copy.
    StartRoutine(Fade(fadeDirection), "Fade");
}

template <int D> Routine Fader<D>::Fade(FadeDirection direction) {
    float alpha = direction == FadeDirection::Out ? 1.0f : 0.0f;
    if (direction == FadeDirection::In) {
        // SetColorImage advances alpha, and the step that carries it past 1 ends the loop. At 0.02
        // s a frame and fadeSpeed 0.8 that takes about 40 steps.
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

template <int D> void Fader<D>::SetColorImage(float& alpha, FadeDirection direction) {
    Color color = fadeRenderer->material().color;
    const float step = clock().deltaTime() / fadeSpeed;
    alpha += direction == FadeDirection::In ? step : -step;
    if (alpha >= 0.0f && alpha <= 1.0f) color.w = alpha;
    fadeRenderer->material().color = color;
}

template <class T>
void RegisterFader(Registry& registry, const std::string& name, const std::string& summary) {
    using Direction = typename T::FadeDirection;
    registry.Enum<Direction>(name + ".FadeDirection", {{"In", Direction::In}, {"Out", Direction::Out}});
    registry.Component<T>(name)
        .Summary(summary)
        .TAVREL_FIELD(fadeObject)
        .TAVREL_FIELD(fadeSpeed)
        .TAVREL_FIELD(fadeFishished)
        .TAVREL_FIELD(fadeRenderer)
        .TAVREL_FIELD(fadeDirection)
        .Method("SetColorImage", &T::SetColorImage);
}

// The header declares these two as extern templates, so their member code has to be instantiated
// here.
template class Fader<0>;
template class Fader<1>;
template void RegisterFader<SceneFader>(Registry&, const std::string&, const std::string&);
template void RegisterFader<SceneFaderIN>(Registry&, const std::string&, const std::string&);

} // namespace tavrel
