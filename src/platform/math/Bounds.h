#pragma once
// An axis-aligned box in world space: what colliders report and what the renderer culls with.
#include "platform/math/Math.h"

namespace tavrel {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& point) const;

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {0.5f * (min + max), 0.5f * (max - min)};
    }
    // The box around the unit cube (-0.5 to 0.5 on each axis) placed by `model`.
    static Bounds OfUnitCube(const glm::mat4& model);
};

} // namespace tavrel
