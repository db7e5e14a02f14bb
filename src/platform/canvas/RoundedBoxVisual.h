#pragma once
// A flat rounded rectangle behind a UI element: `size` in metres, a fill colour and one radius per
// corner (0: square). Radii are fractions of the shorter side, so one value reads the same on every
// button size.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class RoundedBoxVisual : public Component {
public:
    Vector2 size{0.1f, 0.04f};
    Color color{1, 1, 1, 1};
    float topLeftRadius = 0;
    float topRightRadius = 0;
    float bottomLeftRadius = 0;
    float bottomRightRadius = 0;

    void SetRadii(float topLeft, float topRight, float bottomLeft, float bottomRight);
    void set_color(Color value) { color = value; }
};

} // namespace tavrel
