#pragma once
// The step both faders take each frame, kept in one place so the two directions stay in step.
#include "platform/render/Renderer.h"

namespace tavrel {

// Moves `alpha` one frame's worth (frame duration / fadeSpeed) towards opaque or towards clear, and
// gives the renderer's own material that opacity while it lies within 0..1; outside that range
// the opacity is left as it was. Red, green and blue are kept.
void FadeStep(Renderer& renderer, float& alpha, bool towardsOpaque, float fadeSpeed);

} // namespace tavrel
