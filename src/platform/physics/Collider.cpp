/*
 * Joins a collider to its scene's PhysicsWorld when it is enabled and takes it out when it is
 * disabled or destroyed. Bounds, id and body are read from what that world keeps up to date in the
 * shared state.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

using physics_detail::FromBt;

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
    // Passes false so that no exit calls go out for an object already being destroyed.
    if (world_) world_->Unregister(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->BodyOf(*this) : nullptr;
}

Bounds Collider::bounds() const {
    if (!state_->inQuery) return {};
    btVector3 lo, hi;
    state_->shape->getAabb(state_->query.getWorldTransform(), lo, hi);
    return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

std::uint32_t Collider::physicsId() const {
    return state_->id;
}

PhysicsWorld* Collider::activeWorld() const {
    // Unregister leaves world_ set, so inQuery is what tells whether the collider is in the world
    // now.
    return state_->inQuery ? world_ : nullptr;
}

void Collider::OnEnable() {
    gameObject().scene().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

TAVREL_REGISTER(Collider) {
    registry.Component<Collider>("Collider")
        .Summary("Base of the collision shapes")
        .TAVREL_FIELD(center)
        .TAVREL_FIELD(isTrigger)
        .Property("physicsId", &Collider::physicsId);
}

} // namespace tavrel
