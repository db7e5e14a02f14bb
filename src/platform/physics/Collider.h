#pragma once
// Base of the collision shapes. A collider belongs to its scene's PhysicsWorld while it is enabled on
// an active object. Its pose, and its size through the object's lossy scale, follow the transform on
// every physics step and before every query.
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace tavrel {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

class Collider : public Component {
public:
    Vector3 center{0, 0, 0}; // local offset of the shape, scaled with the object
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // The nearest enabled Rigidbody on this object or a parent; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World box around the shape as of the last step or query; empty while not in a world.
    Bounds bounds() const;
    // Stable for the collider's life once it has joined a world (0 before); orders trigger calls.
    std::uint32_t physicsId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Shape dimensions at the given world scale, in the subclass's own terms. Whenever they change
    // the world builds a new shape from them.
    virtual Vector3 ShapeDimensions(const Vector3& lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& dimensions) const = 0;
    // Character bodies stay upright whatever their object's rotation.
    virtual bool KeepsUpright() const { return false; }
    // The world this collider is part of right now; nullptr while disabled or inactive.
    PhysicsWorld* activeWorld() const;

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::ColliderState> state_;
    PhysicsWorld* world_ = nullptr;
};

} // namespace tavrel
