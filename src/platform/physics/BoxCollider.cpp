#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletState.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

Vector3 BoxCollider::ShapeDimensions(const Vector3& lossyScale) const {
    return glm::abs(size * lossyScale) * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& halfExtents) const {
    // Bullet keeps the margin inside the half extents and shrinks it for thin boxes, so the shape
    // is exactly this size.
    return std::make_unique<btBoxShape>(physics_detail::ToBt(halfExtents));
}

TAVREL_REGISTER(BoxCollider) {
    registry.Component<BoxCollider>("BoxCollider").Base<Collider>().TAVREL_FIELD(size);
}

} // namespace tavrel
