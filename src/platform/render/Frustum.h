#pragma once
// Keeps what a view cannot see out of its draw calls. The test is conservative: a box near a corner
// of the view may pass although nothing of it shows, but a box that shows always passes.
#include "platform/math/Bounds.h"

#include <array>

namespace tavrel {

class Frustum {
public:
    // The six planes of a view-projection matrix (GL clip space, depth -1 to 1).
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes_; // inside where dot(xyz, p) + w >= 0
};

} // namespace tavrel
