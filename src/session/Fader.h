#pragma once
// What both faders are: a fade object whose own material's opacity runs from clear to opaque or
// back, 0.1 s after the fader is switched on, over fadeSpeed seconds. Switching it off does not stop
// a running fade; switching it on again starts another alongside. Deactivating or destroying it
// ends its fades. The two faders differ only in their default direction, and each has its own
// FadeDirection type, as the scene data names them apart.
#include "platform/core/Component.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"

#include <cstdint>

namespace tavrel {

template <int DefaultDirection> class Fader : public Component {
public:
    enum class FadeDirection : std::int32_t { In = 0, Out = 1 }; // In: towards opaque, Out: towards clear

    Ref<GameObject> fadeObject;
    float fadeSpeed = 0.8f;     // seconds a full fade takes
    bool fadeFishished = false; // set once a fade has run to its end, and stays set
    Ref<Renderer> fadeRenderer; // the renderer of fadeObject, taken when the component wakes
    FadeDirection fadeDirection = static_cast<FadeDirection>(DefaultDirection);

    // Waits `seconds`, then starts Fade(fadeDirection).
    Routine StartDelayedFade(float seconds);
    // From the fixed start value (1 for Out, 0 for In), one step a frame, the first at once, while
    // the value is still within range; then fadeFishished.
    Routine Fade(FadeDirection direction);
    // One step of a fade (frame duration / fadeSpeed); moves the caller's `alpha` and gives the
    // renderer's own material that opacity while it lies within 0..1, keeping red, green and blue.
    void SetColorImage(float& alpha, FadeDirection direction);

    void Awake() override;
    void OnEnable() override;
};

// Registers a fader type and its FadeDirection ("<name>.FadeDirection") under `name`.
template <class T>
void RegisterFader(Registry& registry, const std::string& name, const std::string& summary);

extern template class Fader<0>;
extern template class Fader<1>;

} // namespace tavrel
