/*
 * Moves alpha even past 0..1, so a caller can detect the end; 0.02 s at fadeSpeed 0.8 is a step of
 * 0.025.
 */
#include "session/FadeStep.h"

#include "platform/core/Time.h"

namespace tavrel {

void FadeStep(Renderer& renderer, float& alpha, bool towardsOpaque, float fadeSpeed) {
    Color color = renderer.material().color;
    const float step = Time::deltaTime() / fadeSpeed;
    alpha += towardsOpaque ? step : -step;
    if (alpha >= 0.0f && alpha <= 1.0f) color.w = alpha;
    renderer.material().color = color;
}

} // namespace tavrel
