#include "platform/math/Bounds.h"

namespace tavrel {

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

Bounds Bounds::OfUnitCube(const glm::mat4& model) {
    // Each world axis spans half the sum of the absolute contributions of the three local axes.
    const Vector3 extents =
        0.5f * (glm::abs(Vector3(model[0])) + glm::abs(Vector3(model[1])) + glm::abs(Vector3(model[2])));
    return {Vector3(model[3]), extents};
}

} // namespace tavrel
