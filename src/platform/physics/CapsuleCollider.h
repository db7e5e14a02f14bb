#pragma once
#include "platform/physics/Collider.h"

namespace tavrel {

// A capsule along the object's Y axis; `height` includes both caps. The radius scales with the
// larger of the X and Z scales, the height with Y.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    // Scaled radius and height of a Y capsule, and the Bullet shape for them; shared with the
    // character controller.
    static Vector3 CapsuleDimensions(float radius, float height, const Vector3& lossyScale);
    static std::unique_ptr<btCollisionShape> CreateCapsule(const Vector3& dimensions);

protected:
    Vector3 ShapeDimensions(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& dimensions) const override;
};

} // namespace tavrel
