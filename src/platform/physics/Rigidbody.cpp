/*
 * Velocity, force and sleep calls go to the Bullet body while it is in a world; outside one, reads
 * use the values kept in the component and forces are dropped. Enabling registers the body with
 * the scene's PhysicsWorld, while disabling, destroying or destructing it unregisters it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}

// This body runs before state_ is destroyed, so the Bullet body still exists while the world lets
// go of it.
Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

namespace {
// A body that is built but not in the world counts as absent, so callers then take their path for
// a missing body.
btRigidBody* LiveBody(const physics_detail::BodyState& state) {
    return state.inWorld ? state.body.get() : nullptr;
}
} // namespace

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = LiveBody(*state_)) return FromBt(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::set_velocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (btRigidBody* body = LiveBody(*state_)) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would not show
        // until something else woke it.
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = LiveBody(*state_)) return FromBt(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (btRigidBody* body = LiveBody(*state_)) {
        body->setAngularVelocity(ToBt(angularVelocity));
        body->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force) {
    // Unlike a velocity, a force is not stored: with no live body, or on a kinematic one, the call
    // does nothing.
    if (btRigidBody* body = LiveBody(*state_); body && !isKinematic) {
        body->applyCentralForce(ToBt(force));
        body->activate(true);
    }
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (btRigidBody* body = LiveBody(*state_); body && !isKinematic) {
        // Velocity changes by impulse over mass: 10 newton seconds along x adds 5 m/s to a 2 kg
        // body.
        body->applyCentralImpulse(ToBt(impulse));
        body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = LiveBody(*state_);
    // A kinematic body or one outside a world reports false.
    return body && !isKinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody(*state_)) body->activate(true);
}

void Rigidbody::OnEnable() {
    gameObject().scene().System<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

TAVREL_REGISTER(Rigidbody) {
    registry.Component<Rigidbody>("Rigidbody")
        .Summary("A rigid body made of the solid colliders on its object")
        .TAVREL_FIELD(mass)
        .TAVREL_FIELD(isKinematic)
        .TAVREL_FIELD(useGravity)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::set_angularVelocity)
        .Method("AddForce", &Rigidbody::AddForce)
        .Method("AddImpulse", &Rigidbody::AddImpulse)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("IsSleeping", &Rigidbody::IsSleeping);
}

} // namespace tavrel
