#pragma once
// Size of a UI element on its canvas. There is no anchoring or layout: an element is `size` big,
// centred on its transform's position shifted by `pivot`.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class UIRect : public Component {
public:
    Vector2 size{100, 100};    // width, height in canvas units
    Vector2 pivot{0.5f, 0.5f}; // the point of the rectangle at the transform's position, 0..1

    void set_size(Vector2 value) { size = value; }
    // Corners in the object's local plane: minimum (bottom left) and maximum (top right).
    Vector2 min() const { return -pivot * size; }
    Vector2 max() const { return (Vector2(1, 1) - pivot) * size; }
};

} // namespace tavrel
