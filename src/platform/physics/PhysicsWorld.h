#pragma once
// The physics of one scene (scene.System<PhysicsWorld>()): trigger contacts, ray casts, capsule sweeps
// for character controllers and rigid bodies, on Bullet.
//
// Every physics step reads each collider's pose and scale from its transform (so objects moved or
// re-parented by code are followed), steps the rigid bodies and writes their poses back, then finds
// the pairs that actually overlap where at least one side is a trigger, and calls OnTriggerEnter on
// the first step of an overlap, OnTriggerStay on each later one and OnTriggerExit when it ends.
//
// Trigger calls go to every component that overrides a trigger hook on both objects (and on the
// object of an attached rigid body further up), whether or not that component is enabled, as long
// as its object is active. Order is deterministic: ended contacts first, then the others, each by
// the pair of collider ids (ids are handed out in registration order and kept for life).
//
// A collider that is disabled, deactivated or destroyed ends its contacts at once: OnTriggerExit is
// delivered right away to the side that is still active (never to a torn-down component), so a
// contact is never left open and no exit arrives a step late.
#include "platform/core/SceneSystem.h"
#include "platform/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace tavrel {

class Scene;
class GameObject;
class Collider;
class Rigidbody;
class CharacterController;

inline constexpr int kAllLayers = ~0;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep() override;
    void OnSceneEnd() override;
    // One step of `seconds`; the frame loop calls it with the fixed step length.
    void Step(float seconds);

    Vector3 gravity() const { return gravity_; }
    void set_gravity(const Vector3& gravity);

    // Nearest hit along the ray within maxDistance. Colliders whose layer is not in layerMask are
    // skipped; triggers are hit only when hitTriggers is true. Sees the transforms as they are now.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask = kAllLayers, bool hitTriggers = false);
    // Every hit, nearest first (one per collider); returns how many.
    std::size_t RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                           std::vector<RaycastHit>& hits, int layerMask = kAllLayers,
                           bool hitTriggers = false);

    Scene& scene() const { return scene_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Open trigger contacts (pairs that had their enter call and no exit yet).
    std::size_t contactCount() const { return contacts_.size(); }

    // Plumbing for the physics components.
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool notify = true);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Brings colliders' poses and shapes up to date with their transforms.
    void SyncCollider(Collider& collider);
    void SyncAll();
    Rigidbody* BodyOf(const Collider& collider) const;

    struct SweepHit {
        float fraction = 1;
        Vector3 normal{0, 0, 0};
        Vector3 point{0, 0, 0};
        Collider* collider = nullptr;
    };
    // Sweeps the controller's capsule from `from` to `to` (capsule centres) against solid colliders
    // that are not part of the controller's own object tree.
    bool SweepCapsule(CharacterController& controller, const Vector3& from, const Vector3& to, SweepHit& hit);

private:
    struct Impl;
    struct Contact {
        std::uint64_t key;
        Collider* a; // the lower id
        Collider* b;
        bool entered;
        bool alive;
    };
    enum class Call { Enter, Stay, Exit };

    void RebuildShape(Collider& collider, const Vector3& dimensions);
    void ApplyPlacement();
    void RemoveBodyFromWorld(Rigidbody& body);
    void BuildBody(Rigidbody& body);
    void SyncBodiesBeforeStep();
    bool WriteBackBodies();
    void DetectContacts();
    void DispatchContacts();
    void DeliverPair(Call call, Collider& a, Collider& b, bool tearingDown);
    void Deliver(Call call, Collider& self, Collider& other, bool tearingDown);
    void DeliverTo(GameObject& object, Call call, Collider& other, bool tearingDown);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0, -9.81f, 0};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> contacts_; // sorted by key
    std::vector<Contact> found_, next_, ended_;
    std::uint32_t nextId_ = 1;
    bool placementDirty_ = false;
    bool dispatching_ = false;
    bool ending_ = false;
};

} // namespace tavrel
