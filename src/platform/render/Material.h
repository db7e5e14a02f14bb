#pragma once
// Surface settings a renderer draws with. Plain data: the drawing backend reads it each frame, so a
// change shows in the next frame.
#include "platform/assets/Asset.h"
#include "platform/assets/Texture.h"
#include "platform/math/Math.h"

namespace tavrel {

struct Material {
    Color color{1, 1, 1, 1};   // multiplies the texture; alpha below 1 draws see-through
    AssetRef<Texture> texture; // none: the plain colour
    bool doubleSided = false;  // drawn from inside too (a fade sphere around the viewer)
    bool unlit = false;        // the colour as is, without light and shade (fades, UI)
};

} // namespace tavrel
