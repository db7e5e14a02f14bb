#pragma once
// Bullet-side state of colliders and bodies, shared by the physics sources only; public headers keep
// Bullet out of the code that merely uses colliders.
#include "platform/math/Math.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace tavrel {

class Collider;
class Rigidbody;

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;
    // Every enabled collider has a query object (triggers, ray casts, sweeps). Solid colliders that
    // no rigid body takes as its own also sit in the dynamics world as static objects.
    btCollisionObject query;
    btCollisionObject solid;
    Vector3 dimensions{-1, -1, -1};
    Vector3 position{std::numeric_limits<float>::quiet_NaN()};
    Quaternion rotation{1, 0, 0, 0};
    std::uint32_t id = 0;
    bool inQuery = false;
    bool inSolid = false;
    bool trigger = false;
    Rigidbody* body = nullptr; // the body whose compound holds this collider's shape
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    btCompoundShape compound{false};
    btEmptyShape empty;
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    float mass = 0;
    bool kinematic = false;
    bool gravity = true;
    bool registered = false;
    bool inWorld = false;
};

} // namespace physics_detail
} // namespace tavrel
