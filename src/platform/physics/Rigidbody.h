#pragma once
// A rigid body. Its shape is the compound of the solid (non-trigger) colliders on the same object;
// trigger colliders on it stay triggers and move with it. A dynamic body is moved by the physics
// step and writes its pose to the transform; moving the transform from code teleports it. A
// kinematic body follows its transform and pushes dynamic bodies without being pushed. Solid
// colliders on child objects move with the body and count for triggers, ray casts and sweeps, but
// not for the body's own collisions.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <memory>

namespace tavrel {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

class Rigidbody final : public Component {
public:
    float mass = 1.0f; // kilograms
    bool isKinematic = false;
    bool useGravity = true;

    Rigidbody();
    ~Rigidbody() override;

    // Metres per second, world space.
    Vector3 velocity() const;
    void set_velocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& angularVelocity);
    // A force in newtons through the centre of mass, applied over the next physics step.
    void AddForce(const Vector3& force);
    // A change of momentum (newton seconds), applied at once.
    void AddImpulse(const Vector3& impulse);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::BodyState> state_;
    PhysicsWorld* world_ = nullptr;
    // Kept while the body is out of a world, so values set before it joins are not lost.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
};

} // namespace tavrel
