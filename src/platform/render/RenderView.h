#pragma once
// One view of a frame: where it looks from, its projection and where on the bound framebuffer it
// goes. A frame is gathered once and submitted once per view, so the two eyes of a headset share
// one walk of the scene and one set of draw lists, and each culls with its own frustum.
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace tavrel {

struct RenderView {
    glm::mat4 view{1.0f};                    // world to GL eye space (looking along -Z)
    glm::mat4 projection{1.0f};              // GL clip space, depth -1 to 1
    int x = 0, y = 0, width = 0, height = 0; // viewport, pixels from the bottom left
    Color clearColor{0, 0, 0, 1};

    // The view from an eye at `position` turned by `rotation`, in the runtime's convention (looking
    // along +Z with +X to the right).
    static glm::mat4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
    // An asymmetric projection from the angles of the view's edges in radians (left and down
    // negative), as a headset gives them for each eye.
    static glm::mat4 Frustum(float angleLeft, float angleRight, float angleUp, float angleDown, float near,
                             float far);
    // What `camera` sees, filling a `width` x `height` viewport.
    static RenderView OfCamera(const Camera& camera, int width, int height);
};

} // namespace tavrel
