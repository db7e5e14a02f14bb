#pragma once
// A sprite drawn as a flat quad in the world (logos and icons outside canvases).
#include "platform/canvas/SpriteGraphic.h"

namespace tavrel {

class SpriteRenderer final : public SpriteGraphic {};

} // namespace tavrel
