/*
 * Turns radius, height and scale into a world-size capsule, kept as {radius, full height, 0}, and
 * builds the Bullet shape from that.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/BulletState.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

Vector3 CapsuleCollider::CapsuleDimensions(float radius, float height, const Vector3& lossyScale) {
    // Mirrored (negative) scales count by their size alone.
    const Vector3 s = glm::abs(lossyScale);
    const float r = std::abs(radius) * std::max(s.x, s.z);
    // A capsule shorter than its diameter is a sphere.
    const float h = std::max(std::abs(height) * s.y, 2.0f * r);
    // Radius 0.5 and height 2 under scale (2, 1, 1) give r = 1 and h = max(2, 2) = 2, a sphere.
    return {r, h, 0};
}

// Expects the result of CapsuleDimensions, whose height is at least twice the radius, so the
// straight part never goes negative.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateCapsule(const Vector3& dimensions) {
    // Bullet's height is the straight part between the caps.
    return std::make_unique<btCapsuleShape>(dimensions.x, dimensions.y - 2.0f * dimensions.x);
}

Vector3 CapsuleCollider::ShapeDimensions(const Vector3& lossyScale) const {
    return CapsuleDimensions(radius, height, lossyScale);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& dimensions) const {
    return CreateCapsule(dimensions);
}

TAVREL_REGISTER(CapsuleCollider) {
    registry.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .TAVREL_FIELD(radius)
        .TAVREL_FIELD(height);
}

} // namespace tavrel
