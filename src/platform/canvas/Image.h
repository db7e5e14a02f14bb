#pragma once
// A UI image on a canvas, faded by the CanvasGroup alpha above it.
#include "platform/canvas/SpriteGraphic.h"

namespace tavrel {

class Image final : public SpriteGraphic {};

} // namespace tavrel
