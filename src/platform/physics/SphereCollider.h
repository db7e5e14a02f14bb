#pragma once
#include "platform/physics/Collider.h"

namespace tavrel {

// A sphere; under a non-uniform scale it takes the largest axis.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

protected:
    Vector3 ShapeDimensions(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& dimensions) const override;
};

} // namespace tavrel
