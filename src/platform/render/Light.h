#pragma once
// The scene's directional light: it shines along its object's forward (+Z) axis, with an ambient
// term that keeps faces turned away from it readable. A scene without one is lit by a default key
// light from above and behind the viewer.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class Light : public Component {
public:
    Color color{1, 0.98f, 0.95f, 1};
    float intensity = 0.8f;
    Color ambient{0.4f, 0.4f, 0.42f, 1};

    void set_intensity(float value) { intensity = value; }
    void set_color(Color value) { color = value; }
};

} // namespace tavrel
