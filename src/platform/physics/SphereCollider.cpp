/*
 * Turns a radius and the object's scale into a Bullet sphere, with the radius passed in the x
 * component of the dimensions.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletState.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

Vector3 SphereCollider::ShapeDimensions(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    // Absolute values keep mirrored objects valid: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return {std::abs(radius) * std::max({s.x, s.y, s.z}), 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& dimensions) const {
    return std::make_unique<btSphereShape>(dimensions.x);
}

TAVREL_REGISTER(SphereCollider) {
    registry.Component<SphereCollider>("SphereCollider").Base<Collider>().TAVREL_FIELD(radius);
}

} // namespace tavrel
