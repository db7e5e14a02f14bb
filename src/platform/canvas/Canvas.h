#pragma once
// The root of a world-space panel. Sizes below it (UIRect sizes, font sizes) are in canvas units
// of `scale` metres each; positions stay in metres, as everywhere. Outside any canvas, UIRect
// sizes are metres and font sizes points of a millimetre.
#include "platform/core/Component.h"

namespace tavrel {

class Canvas : public Component {
public:
    float scale = 0.001f; // metres per canvas unit
};

} // namespace tavrel
