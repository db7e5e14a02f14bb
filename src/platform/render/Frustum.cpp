/*
 * Culls boxes against six planes taken straight from the matrix.
 */
#include "platform/render/Frustum.h"

namespace tavrel {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // GLM indexes columns, so the transpose makes rows[i] a row; x >= -w in clip space then reads
    // dot(rows[3] + rows[0], p) >= 0.
    const glm::mat4 rows = glm::transpose(viewProjection);
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        // The box's corner farthest along the plane's normal decides.
        if (glm::dot(normal, box.center) + glm::dot(glm::abs(normal), box.extents) + plane.w < 0)
            return false;
    }
    return true;
}

} // namespace tavrel
