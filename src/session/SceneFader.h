#pragma once
// Lightens the view: when switched on, fades the fade object's opacity from 1 down to 0,
// 0.1 s after the switch-on, over fadeSpeed seconds. Switching it off does not stop a running fade;
// switching it on again starts another alongside. Deactivating or destroying it ends its fades.
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

#include <cstdint>

namespace tavrel {

class SceneFader : public Component {
public:
    enum class FadeDirection : std::int32_t { In = 0, Out = 1 }; // In: towards opaque, Out: towards clear

    Ref<GameObject> fadeObject;
    float fadeSpeed = 0.8f;     // seconds a full fade takes
    bool fadeFishished = false; // set once a fade has run to its end, and stays set
    Ref<Renderer> fadeRenderer; // the renderer of fadeObject, taken when the component wakes
    FadeDirection fadeDirection = FadeDirection::Out;

    // Waits `seconds`, then starts Fade(fadeDirection).
    Routine StartDelayedFade(float seconds);
    // From the fixed start value (1 for Out, 0 for In), one step a frame, the first at once, while
    // the value is still within range; then fadeFishished.
    Routine Fade(FadeDirection direction);
    // One step of a fade; moves the caller's `alpha`.
    void SetColorImage(float& alpha, FadeDirection direction);

    void Awake() override;
    void OnEnable() override;
};

} // namespace tavrel
