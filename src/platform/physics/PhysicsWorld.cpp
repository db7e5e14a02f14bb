/*
 * Keeps two Bullet worlds in step with the scene: a query world of the registered colliders, used
 * for trigger contacts, rays and capsule sweeps, and a dynamics world of rigid bodies and static
 * solids. Step copies transforms in, settles which collider belongs to which body, simulates,
 * writes poses back, then finds contacts and delivers the trigger calls. Registration and shape
 * changes only set placementDirty_, and the next Step does the rebuilding. Ray casts sync the
 * colliders themselves; SweepCapsule uses the poses of the last sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletState.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

using physics_detail::BodyState;
using physics_detail::ColliderOf;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Query-world groups: a pair is looked at only when one side is a trigger.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;
// Keeps the ray's end point finite even when the caller passes an infinite distance.
constexpr float kMaxRayLength = 1.0e5f;

int GroupOf(bool trigger) {
    return trigger ? kTriggerGroup : kSolidGroup;
}
// Bullet wants each side's group in the other side's mask. Solid against solid gives 1 & 2 = 0 and
// is dropped; solid against trigger gives 1 & 3 and 2 & 2, both nonzero, and is kept.
int MaskOf(bool trigger) {
    return trigger ? (kSolidGroup | kTriggerGroup) : kTriggerGroup;
}

// A layer outside 0..31 matches no mask, not even one with all bits set, and the range test also
// keeps the shift valid. Mask 9 accepts layers 0 and 3.
bool InLayerMask(const Collider& collider, int layerMask) {
    const int layer = collider.gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

// Walks up the parents; the root itself counts as part of its subtree.
bool InSubtree(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// Colliders of one object never touch each other.
struct QueryPairFilter final : btOverlapFilterCallback {
    // A filter callback replaces Bullet's own group and mask test, so that test is repeated here
    // before the owners are compared.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Collider* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Collider* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && &a->gameObject() != &b->gameObject();
    }
};

struct RayFilter {
    int layerMask;
    bool hitTriggers;
    // The ray callbacks ask only this and skip Bullet's group and mask test, so the groups above
    // do not limit what a ray can hit.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && (hitTriggers || !c->isTrigger) && InLayerMask(*c, layerMask);
    }
};

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, RayFilter filter)
        : ClosestRayResultCallback(from, to), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    RayFilter filter;
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(std::vector<RaycastHit>& hits, const btVector3& from, const btVector3& to, float length,
            RayFilter filter)
        : hits(hits), from(from), to(to), length(length), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    // Hits arrive in the broadphase's order, not by distance, so RaycastAll sorts them afterwards.
    // A hit fraction of 0.25 on a 20 m ray is stored as a distance of 5 m.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_collisionObject = result.m_collisionObject;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = ColliderOf(result.m_collisionObject);
        hit.point = FromBt(from.lerp(to, result.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = result.m_hitFraction * length;
        hits.push_back(hit);
        return m_closestHitFraction; // keep looking past this hit
    }
    std::vector<RaycastHit>& hits;
    btVector3 from, to;
    float length;
    RayFilter filter;
};

struct CapsuleSweep final : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweep(const btVector3& from, const btVector3& to, const GameObject& self)
        : ClosestConvexResultCallback(from, to), self(&self), direction((to - from).normalized()) {}
    // Leaves out the controller's own object and everything below it; the sweep starts inside its
    // own capsule and would otherwise be stopped by itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return c && !c->isTrigger && !InSubtree(&c->gameObject(), self);
    }
    // Returning the unchanged fraction drops a hit without shortening the sweep, so a blocking
    // surface farther on is still found. Moving straight down onto a floor gives a dot product of
    // -1 and blocks; moving level across it gives 0 and does not.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the capsule moves along or away from does not block it.
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const GameObject* self;
    btVector3 direction;
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

} // namespace

// Member order matters: each world points to its dispatcher, broadphase and the config, so these
// are declared before it and destroyed after it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    // Every enabled collider, for triggers, ray casts and sweeps.
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};
    // Rigid bodies and the static solids they collide with.
    btCollisionDispatcher dynamicsDispatcher{&config};
    btDbvtBroadphase dynamicsBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dynamicsDispatcher, &dynamicsBroadphase, &solver, &config};
    QueryPairFilter pairFilter;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    // Bullet keeps only a pointer to the filter, which is why it lives in Impl next to the
    // broadphase.
    impl_->queryBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
    impl_->dynamics.setGravity(ToBt(gravity_));
    contacts_.reserve(64);
    found_.reserve(64);
    next_.reserve(64);
    ended_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before their scene's systems; any still here must not call back.
    ending_ = true;
    // Unregister erases the entry from the list, which is what ends these loops.
    while (!colliders_.empty()) {
        Collider* collider = colliders_.back();
        Unregister(*collider, false);
        // Unregister leaves world_ set. Without this, the collider's own destructor would later
        // call into a destroyed world.
        collider->world_ = nullptr;
    }
    while (!bodies_.empty()) {
        Rigidbody* body = bodies_.back();
        Unregister(*body);
        body->world_ = nullptr;
    }
}

void PhysicsWorld::OnFixedStep() {
    Step(scene_.runtime().clock().fixedDeltaTime());
}

// From here on Unregister still removes colliders and ends their contacts, but delivers no exits.
void PhysicsWorld::OnSceneEnd() {
    ending_ = true;
}

void PhysicsWorld::set_gravity(const Vector3& gravity) {
    gravity_ = gravity;
    impl_->dynamics.setGravity(ToBt(gravity));
    // Bullet's world call passes the new gravity only to bodies that are awake. Setting it on each
    // body and waking it keeps a sleeping one from resting on under the old value. Bodies not in
    // the world get gravity_ in BuildBody.
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        if (state.inWorld && state.gravity) {
            state.body->setGravity(ToBt(gravity));
            state.body->activate(true);
        }
    }
}

// ---- registration ----------------------------------------------------------------------------

namespace {
// Gives the shape's world pose. The centre is scaled first, then rotated: centre (0, 1, 0) at
// scale 2, turned 90 degrees about z, lies at (-2, 0, 0) from the object. The rotation is dropped
// for upright shapes only after that, so their centre still turns with the object.
Pose PoseOf(const Collider& collider, bool upright) {
    const Transform& t = collider.transform();
    Pose pose{t.position(), t.rotation(), t.lossyScale()};
    pose.position += pose.rotation * (collider.center * pose.scale);
    if (upright) pose.rotation = math::Identity();
    return pose;
}

// The inner calls are qualified because this overload hides the ones named in the using
// declarations above.
btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(physics_detail::ToBt(rotation), physics_detail::ToBt(position));
}
} // namespace

void PhysicsWorld::Register(Collider& collider) {
    ColliderState& state = *collider.state_;
    // Registering twice is harmless: the second call returns before it could add the objects or
    // the list entry again.
    if (state.inQuery) return;
    if (collider.world_ && collider.world_ != this) collider.world_->Unregister(collider, false);
    collider.world_ = this;
    // The id is given once and kept through later disabling and enabling, so the order of contact
    // keys does not change.
    if (state.id == 0) state.id = nextId_++;

    const Pose pose = PoseOf(collider, collider.KeepsUpright());
    state.dimensions = collider.ShapeDimensions(pose.scale);
    state.shape = collider.CreateShape(state.dimensions);
    state.position = pose.position;
    state.rotation = pose.rotation;
    state.trigger = collider.isTrigger;
    // A Bullet object can be in one world only, so a collider has two objects sharing one shape.
    // The query object joins its world here; the solid one waits until ApplyPlacement decides that
    // it is a static solid.
    for (btCollisionObject* object : {&state.query, &state.solid}) {
        object->setCollisionShape(state.shape.get());
        object->setUserPointer(&collider);
        object->setWorldTransform(ToBt(pose.position, pose.rotation));
    }
    impl_->query.addCollisionObject(&state.query, GroupOf(state.trigger), MaskOf(state.trigger));
    state.inQuery = true;
    colliders_.push_back(&collider);
    placementDirty_ = true;
}

// Takes the collider out of both worlds, out of its body and out of the open contacts. With notify
// false, or once the scene is ending, the contacts end without exit calls.
void PhysicsWorld::Unregister(Collider& collider, bool notify) {
    ColliderState& state = *collider.state_;
    if (!state.inQuery) return;
    impl_->query.removeCollisionObject(&state.query);
    state.inQuery = false;
    if (state.inSolid) {
        impl_->dynamics.removeCollisionObject(&state.solid);
        state.inSolid = false;
    }
    if (state.body) {
        RemoveBodyFromWorld(*state.body); // its compound holds this collider's shape
        state.body = nullptr;
        placementDirty_ = true;
    }
    std::erase(colliders_, &collider);

    // End this collider's contacts now. The exits are collected first: an exit call may disable
    // more colliders, which come back here.
    std::vector<Contact> ended;
    for (Contact& contact : contacts_) {
        if (!contact.alive || (contact.a != &collider && contact.b != &collider)) continue;
        contact.alive = false;
        // Exits go only to pairs whose Enter call has begun; a contact found but not yet
        // dispatched ends silently.
        if (contact.entered) ended.push_back(contact);
    }
    // DispatchContacts walks contacts_ by index, so during it dead entries stay in place and it
    // erases them itself at the end.
    if (!dispatching_) std::erase_if(contacts_, [](const Contact& c) { return !c.alive; });
    if (!notify || ending_) return;
    for (const Contact& contact : ended)
        DeliverPair(Call::Exit, *contact.a, *contact.b, true);
}

void PhysicsWorld::Register(Rigidbody& body) {
    BodyState& state = *body.state_;
    if (state.registered) return;
    if (body.world_ && body.world_ != this) body.world_->Unregister(body);
    body.world_ = this;
    // The Bullet body is made once and kept when the component is disabled. It starts with no mass
    // and the empty shape; BuildBody gives it the real ones on the next Step.
    if (!state.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &state.empty);
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserPointer(&body);
    }
    state.registered = true;
    bodies_.push_back(&body);
    placementDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    BodyState& state = *body.state_;
    if (!state.registered) return;
    // The velocities are copied out while the body is still simulated, so that BuildBody can start
    // from them if it is registered again.
    if (state.inWorld) {
        body.velocity_ = FromBt(state.body->getLinearVelocity());
        body.angularVelocity_ = FromBt(state.body->getAngularVelocity());
    }
    RemoveBodyFromWorld(body);
    state.registered = false;
    std::erase(bodies_, &body);
    // No collider may keep pointing at a body that is gone. With the link cleared, the next
    // ApplyPlacement can make these colliders static solids.
    for (Collider* collider : colliders_)
        if (collider->state_->body == &body) collider->state_->body = nullptr;
    placementDirty_ = true;
}

// Searches upwards from the collider's object, so the nearest body wins: with bodies on both an
// arm and its torso, a collider on the hand belongs to the arm. The cost is the depth times the
// number of bodies, hence the early return.
Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    if (bodies_.empty()) return nullptr;
    for (const GameObject* object = &collider.gameObject(); object; object = object->parent())
        for (Rigidbody* body : bodies_)
            if (&body->gameObject() == object) return body;
    return nullptr;
}

// ---- keeping Bullet in step with the transforms ------------------------------------------------

void PhysicsWorld::SyncCollider(Collider& collider) {
    ColliderState& state = *collider.state_;
    if (!state.inQuery) return;
    const Pose pose = PoseOf(collider, collider.KeepsUpright());
    const Vector3 dimensions = collider.ShapeDimensions(pose.scale);
    // Done before the pose check, because a size can change while the pose stays the same. The
    // rebuild re-adds the object, which also refreshes its box.
    if (dimensions != state.dimensions) RebuildShape(collider, dimensions);
    // Bullet fixes group and mask when an object is added, so a changed flag means removing and
    // adding it again. It can also move the collider into or out of the dynamics world, so
    // placement is redone.
    if (collider.isTrigger != state.trigger) {
        state.trigger = collider.isTrigger;
        impl_->query.removeCollisionObject(&state.query);
        impl_->query.addCollisionObject(&state.query, GroupOf(state.trigger), MaskOf(state.trigger));
        placementDirty_ = true;
    }
    if (pose.position == state.position && pose.rotation == state.rotation) return;
    state.position = pose.position;
    state.rotation = pose.rotation;
    const btTransform world = ToBt(pose.position, pose.rotation);
    state.query.setWorldTransform(world);
    // Nothing else refreshes boxes in the query world: DetectContacts runs the broadphase
    // directly. Without this, pairs and rays would be looked up at the old place.
    impl_->query.updateSingleAabb(&state.query);
    // The dynamics world updates the solid's box in its own step, so the transform is enough here.
    if (state.inSolid) state.solid.setWorldTransform(world);
}

void PhysicsWorld::SyncAll() {
    for (Collider* collider : colliders_)
        SyncCollider(*collider);
}

// Swaps in a shape of the new size. The old one is freed only by the move near the end, after the
// body's compound and both collision objects have let go of it.
void PhysicsWorld::RebuildShape(Collider& collider, const Vector3& dimensions) {
    ColliderState& state = *collider.state_;
    if (state.body) {
        RemoveBodyFromWorld(*state.body);
        placementDirty_ = true;
    }
    std::unique_ptr<btCollisionShape> shape = collider.CreateShape(dimensions);
    // Re-adding drops the cached pair algorithms, which are chosen by shape.
    impl_->query.removeCollisionObject(&state.query);
    state.query.setCollisionShape(shape.get());
    impl_->query.addCollisionObject(&state.query, GroupOf(state.trigger), MaskOf(state.trigger));
    if (state.inSolid) impl_->dynamics.removeCollisionObject(&state.solid);
    state.solid.setCollisionShape(shape.get());
    if (state.inSolid)
        impl_->dynamics.addCollisionObject(&state.solid, btBroadphaseProxy::StaticFilter,
                                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    state.shape = std::move(shape);
    state.dimensions = dimensions;
}

// Also empties the compound of a body that is not in the world, because it holds plain pointers to
// shapes the colliders own. The body leaves the world first, so its shape does not change while it
// is simulated.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    BodyState& state = *body.state_;
    if (state.inWorld) {
        impl_->dynamics.removeRigidBody(state.body.get());
        state.inWorld = false;
    }
    while (state.compound.getNumChildShapes() > 0)
        state.compound.removeChildShapeByIndex(state.compound.getNumChildShapes() - 1);
}

// Gives each collider one of three places: part of the body on its own object, a static solid, or
// neither, which is the case for triggers and for colliders below a body's object.
void PhysicsWorld::ApplyPlacement() {
    placementDirty_ = false;
    for (Collider* collider : colliders_) {
        ColliderState& state = *collider->state_;
        Rigidbody* owner = nullptr;
        if (!state.trigger)
            for (Rigidbody* body : bodies_)
                if (&body->gameObject() == &collider->gameObject()) {
                    owner = body;
                    break;
                }
        // Both the old and the new body are taken out of the world, which marks them for
        // rebuilding in the last loop.
        if (owner != state.body) {
            if (state.body) RemoveBodyFromWorld(*state.body);
            if (owner) RemoveBodyFromWorld(*owner);
            state.body = owner;
        }
        // A solid collider below a body's object moves with that body but is not part of its
        // shape; as a static solid the body would collide with its own child.
        const bool solid = !state.trigger && !owner && !BodyOf(*collider);
        if (solid && !state.inSolid) {
            // SyncCollider moves the solid object only while it is in the dynamics world, so its
            // pose may be old when it joins.
            state.solid.setWorldTransform(ToBt(state.position, state.rotation));
            impl_->dynamics.addCollisionObject(&state.solid, btBroadphaseProxy::StaticFilter,
                                               btBroadphaseProxy::AllFilter ^
                                                   btBroadphaseProxy::StaticFilter);
            state.inSolid = true;
        } else if (!solid && state.inSolid) {
            impl_->dynamics.removeCollisionObject(&state.solid);
            state.inSolid = false;
        }
    }
    // Runs after the collider loop, because BuildBody gathers its parts by state.body and these
    // links must all be settled first.
    for (Rigidbody* body : bodies_)
        if (!body->state_->inWorld) BuildBody(*body);
}

void PhysicsWorld::BuildBody(Rigidbody& body) {
    BodyState& state = *body.state_;
    btRigidBody& rigid = *state.body;
    RemoveBodyFromWorld(body);
    // The parts need no rotation of their own, since the body takes the object's. A centre of (0,
    // 0.5, 0) at scale 2 becomes the local offset (0, 1, 0).
    const Vector3 scale = body.transform().lossyScale();
    for (Collider* collider : colliders_) {
        if (collider->state_->body != &body) continue;
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBt(collider->center * scale));
        state.compound.addChildShape(local, collider->state_->shape.get());
    }
    const bool hasShape = state.compound.getNumChildShapes() > 0;
    rigid.setCollisionShape(hasShape ? static_cast<btCollisionShape*>(&state.compound) : &state.empty);

    state.kinematic = body.isKinematic;
    // Keeps the value as the component has it, not the clamped one below. SyncBodiesBeforeStep
    // compares the two, and a mass of 0 would otherwise cause a rebuild on every step.
    state.mass = body.mass;
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!hasShape) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (state.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable for the solver; its transform alone moves it. It is
        // kept from falling asleep because Bullet does not see those moves as activity.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        // Bullet treats zero mass as a static body, so a dynamic one gets at least 1e-4.
        const float mass = std::max(body.mass, 1e-4f);
        // Without a shape there is nothing to compute the inertia from, and zero would block all
        // turning. Mass 2 gives 0.2 on each axis.
        btVector3 inertia(0, 0, 0);
        if (hasShape)
            state.compound.calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass); // a small ball's, so the body can still turn
        rigid.setMassProps(mass, inertia);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    rigid.updateInertiaTensor();

    const Transform& t = body.transform();
    state.lastPosition = t.position();
    state.lastRotation = t.rotation();
    const btTransform pose = ToBt(state.lastPosition, state.lastRotation);
    rigid.setWorldTransform(pose);
    // Both transforms get the same pose, so Bullet does not read the placement as motion.
    rigid.setInterpolationWorldTransform(pose);
    if (!state.kinematic) {
        rigid.setLinearVelocity(ToBt(body.velocity_));
        rigid.setAngularVelocity(ToBt(body.angularVelocity_));
    }
    // Bullet chooses the collision group from the static and kinematic state at this call, so
    // flags and mass have to be set before it.
    impl_->dynamics.addRigidBody(&rigid);
    state.gravity = body.useGravity;
    // World gravity must not come back on bodies that do without it.
    rigid.setFlags(state.gravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Comes after addRigidBody, which may assign the world's gravity and overwrite a zero set
    // earlier. It also needs the mass, since Bullet stores gravity as a force.
    rigid.setGravity(state.gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    state.inWorld = true;
}

void PhysicsWorld::SyncBodiesBeforeStep() {
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        // Mass and the kinematic flag affect inertia and collision group, so a change goes through
        // a full rebuild. BuildBody reads the other settings too, hence the continue.
        if (!state.inWorld || body->isKinematic != state.kinematic || body->mass != state.mass) {
            BuildBody(*body);
            continue;
        }
        btRigidBody& rigid = *state.body;
        if (body->useGravity != state.gravity) {
            state.gravity = body->useGravity;
            rigid.setFlags(state.gravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                         : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(state.gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
            rigid.activate(true);
        }
        const Transform& t = body->transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        // Only the world transform is set. The interpolation transform still holds the last pose,
        // and Bullet derives the velocity from the difference, so a kinematic body can push
        // others: 0.1 m in a 0.02 s step counts as 5 m/s.
        if (state.kinematic) {
            rigid.setWorldTransform(ToBt(position, rotation));
        } else if (position != state.lastPosition || rotation != state.lastRotation) {
            // Code moved the object: the body jumps there, keeping its velocity.
            const btTransform pose = ToBt(position, rotation);
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
            state.lastPosition = position;
            state.lastRotation = rotation;
        }
    }
}

// Copies simulated poses to the transforms. Kinematic bodies are skipped because their transform
// is the source, sleeping ones because they have not moved. The result tells Step whether the
// colliders must be synced again.
bool PhysicsWorld::WriteBackBodies() {
    bool moved = false;
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        if (!state.inWorld || state.kinematic || !state.body->isActive()) continue;
        const btTransform& pose = state.body->getWorldTransform();
        Transform& t = body->transform();
        t.set_position(FromBt(pose.getOrigin()));
        t.set_rotation(FromBt(pose.getRotation()));
        // Read back what the transform holds, so rounding is not taken for a move by code.
        state.lastPosition = t.position();
        state.lastRotation = t.rotation();
        moved = true;
    }
    return moved;
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    if (colliders_.empty() && bodies_.empty() && contacts_.empty()) return;
    // SyncAll comes first because it may set placementDirty_ and because placement uses the poses
    // it stores.
    SyncAll();
    if (placementDirty_) ApplyPlacement();
    if (!bodies_.empty()) {
        SyncBodiesBeforeStep();
        // With 0 as the substep limit, Bullet takes a single step of the given length and carries
        // no leftover time over.
        impl_->dynamics.stepSimulation(seconds, 0, seconds);
        // Bodies have moved their objects, so the query colliders must follow before contacts are
        // looked for.
        if (WriteBackBodies()) SyncAll();
    }
    DetectContacts();
    DispatchContacts();
}

// Finds the pairs that overlap now and compares them with the open contacts: what is new goes into
// contacts_ with entered still false, what is gone goes into ended_. No component is called here.
void PhysicsWorld::DetectContacts() {
    btCollisionDispatcher& dispatcher = impl_->queryDispatcher;
    impl_->queryBroadphase.calculateOverlappingPairs(&dispatcher);
    // Only this step's points count: a kept point of a pair that has just separated can still
    // read as penetrating.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    dispatcher.dispatchAllCollisionPairs(impl_->queryBroadphase.getOverlappingPairCache(),
                                         impl_->query.getDispatchInfo(), &dispatcher);

    found_.clear();
    const bool anyBodies = !bodies_.empty();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps points of shapes that are merely close. Only a negative distance, a
        // real overlap, counts as touching.
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() < 0;
        if (!touching) continue;
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b) continue;
        if (anyBodies) {
            // Parts of one rigid body do not trigger each other.
            Rigidbody* body = BodyOf(*a);
            if (body && body == BodyOf(*b)) continue;
        }
        // Ordering by id gives a pair the same key whichever side Bullet lists first. Ids 7 and 3
        // become 3 in the upper 32 bits and 7 in the lower.
        if (a->state_->id > b->state_->id) std::swap(a, b);
        const std::uint64_t key = (std::uint64_t{a->state_->id} << 32) | b->state_->id;
        found_.push_back({key, a, b, false, true});
    }
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    // A pair with several manifolds would otherwise be entered more than once; equal keys are
    // neighbours after the sort.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                 found_.end());

    // Merge with the open contacts: both sorted by key.
    next_.clear();
    ended_.clear();
    // With open keys {3, 5} and found keys {5, 8}, 3 ends, 5 is carried over and 8 is new.
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
            if (contacts_[i].alive && contacts_[i].entered) ended_.push_back(contacts_[i]);
            ++i;
        } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
            next_.push_back(found_[j++]);
        } else {
            // The old entry carries the entered flag, which makes the next call a Stay. A dead one
            // is replaced by the new, so the pair enters afresh.
            next_.push_back(contacts_[i].alive ? contacts_[i] : found_[j]);
            ++i;
            ++j;
        }
    }
    // The merged list is sorted too, which the next merge relies on.
    contacts_.swap(next_);
}

void PhysicsWorld::DispatchContacts() {
    dispatching_ = true;
    for (const Contact& contact : ended_)
        DeliverPair(Call::Exit, *contact.a, *contact.b, false);
    ended_.clear();
    // By index: calls may end contacts (marking them dead) but never add or remove entries here.
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        if (!contacts_[i].alive) continue;
        const Call call = contacts_[i].entered ? Call::Stay : Call::Enter;
        // Set before the calls: if one of them disables a collider, Unregister sees that the pair
        // has entered and delivers its exit.
        contacts_[i].entered = true;
        Collider& a = *contacts_[i].a;
        Collider& b = *contacts_[i].b;
        Deliver(call, a, b, false);
        // The first side's call may have ended the contact (and delivered its exit).
        if (contacts_[i].alive) Deliver(call, b, a, false);
    }
    dispatching_ = false;
    std::erase_if(contacts_, [](const Contact& c) { return !c.alive; });
}

void PhysicsWorld::DeliverPair(Call call, Collider& a, Collider& b, bool tearingDown) {
    Deliver(call, a, b, tearingDown);
    Deliver(call, b, a, tearingDown);
}

// Calls the collider's own object, then its body's object if that is another one. The body is
// looked up after the first call, so a body disabled by that call is no longer found.
void PhysicsWorld::Deliver(Call call, Collider& self, Collider& other, bool tearingDown) {
    GameObject& object = self.gameObject();
    DeliverTo(object, call, other, tearingDown);
    if (Rigidbody* body = BodyOf(self); body && &body->gameObject() != &object)
        DeliverTo(body->gameObject(), call, other, tearingDown);
}

void PhysicsWorld::DeliverTo(GameObject& object, Call call, Collider& other, bool tearingDown) {
    // An inactive object hears nothing, exits included.
    if (!object.activeInHierarchy()) return;
    // While objects are torn down, only what is not on its way out hears about it.
    if (tearingDown && object.destroying()) return;
    const auto& components = object.components();
    // The count is taken first, so a component added by one of the calls does not hear this
    // contact. The size is checked again in case the list has shrunk.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!(component->hooks() & kHookTrigger)) continue;
        // A component's handle token is what tells a torn-down component from a live one, and it
        // exists only once asked for; every component that hears of a contact gets one, so the
        // exit sent while objects are torn down can skip those already gone.
        if (!component->Token()->target) continue;
        switch (call) {
        case Call::Enter:
            Guarded(component, "OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
            break;
        case Call::Stay:
            Guarded(component, "OnTriggerStay", [&] { component->OnTriggerStay(other); });
            break;
        case Call::Exit:
            Guarded(component, "OnTriggerExit", [&] { component->OnTriggerExit(other); });
            break;
        }
        // A call may deactivate the object, and then its remaining components are not called.
        if (!object.activeInHierarchy()) return;
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is rejected as well. On any false return, hit is left as it
    // was.
    if (!(length > 0) || !(maxDistance > 0) || colliders_.empty()) return false;
    SyncAll();
    const float distance = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    // The direction need not be a unit vector: (0, 0, 2) with distance 10 is scaled by 10 / 2 = 5
    // and ends 10 m away.
    const btVector3 to = ToBt(origin + direction * (distance / length));
    ClosestRay callback(from, to, {layerMask, hitTriggers});
    impl_->query.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.collider = ColliderOf(callback.m_collisionObject);
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.distance = callback.m_closestHitFraction * distance;
    return true;
}

std::size_t PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     std::vector<RaycastHit>& hits, int layerMask, bool hitTriggers) {
    hits.clear();
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || colliders_.empty()) return 0;
    SyncAll();
    const float distance = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (distance / length));
    AllRays callback(hits, from, to, distance, {layerMask, hitTriggers});
    impl_->query.rayTest(from, to, callback);
    // Nearest first; equal distances are ordered by id, so the result does not depend on the
    // broadphase's order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance ||
               (x.distance == y.distance && x.collider->physicsId() < y.collider->physicsId());
    });
    return hits.size();
}

// Sweeps the controller's capsule from one centre position to another and reports the first
// surface that blocks it. It returns false, with hit untouched, when the way is free or the
// controller is not registered.
bool PhysicsWorld::SweepCapsule(CharacterController& controller, const Vector3& from, const Vector3& to,
                                SweepHit& hit) {
    ColliderState& state = *controller.state_;
    if (!state.inQuery) return false;
    const btVector3 start = ToBt(from), end = ToBt(to);
    // Motion shorter than 1e-6 m counts as none. This also keeps CapsuleSweep from normalizing a
    // zero vector.
    if ((end - start).length2() < 1e-12f) return false;
    CapsuleSweep callback(start, end, controller.gameObject());
    // Both poses keep the identity rotation, because the capsule stays upright.
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(start);
    b.setOrigin(end);
    impl_->query.convexSweepTest(static_cast<btConvexShape*>(state.shape.get()), a, b, callback);
    if (!callback.hasHit()) return false;
    // The share of the way covered before contact: 0.25 of a 2 m sweep is 0.5 m.
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.collider = ColliderOf(callback.m_hitCollisionObject);
    return true;
}

} // namespace tavrel
