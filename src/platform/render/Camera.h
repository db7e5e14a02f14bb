#pragma once
// A viewpoint. The drawing backend renders the main camera to the screen and every camera with a
// target texture off screen (the frame streamer reads those back).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>

namespace tavrel {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;               // vertical, degrees
    float near = 0.05f;                      // metres
    float far = 100.0f;                      // metres
    Color clearColor{0.19f, 0.19f, 0.2f, 1}; // where nothing is drawn
    // Name of an off-screen target; empty: the screen.
    std::string targetTexture;
    int targetWidth = 0; // pixels of the off-screen target; 0: the screen's size
    int targetHeight = 0;

    bool rendersOffscreen() const { return !targetTexture.empty(); }

    // The first enabled camera on an active object tagged "MainCamera"; failing that, the first
    // enabled camera on an active object; nullptr when the current scene has none.
    static Camera* main();
};

} // namespace tavrel
