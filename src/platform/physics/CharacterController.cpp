/*
 * Moves a capsule through the world by sweeping it along the motion, stopping short of what it
 * hits and turning the rest of the motion along that surface. Move repeats this a limited number
 * of times, collecting contact flags and the grounded state, then probes downwards if no ground
 * was met. The transform is written once at the end, so the sweeps work on a local position until
 * then.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Transform.h"
#include "platform/physics/BulletState.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {
// Bounds the work in tight corners; motion still left after the fifth sweep is dropped.
constexpr int kMaxSlides = 5;
constexpr float kMinMove = 1e-6f;
} // namespace

Vector3 CharacterController::ShapeDimensions(const Vector3& lossyScale) const {
    return CapsuleCollider::CapsuleDimensions(radius, height, lossyScale);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& dimensions) const {
    return CapsuleCollider::CreateCapsule(dimensions);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    // Reset before the world check, so a call without an active world reports no contact and not
    // grounded.
    flags_ = CollisionFlags::None;
    grounded_ = false;
    PhysicsWorld* world = activeWorld();
    if (!world) return flags_;
    world->SyncAll();

    Transform& t = transform();
    // The capsule's centre in world space, which differs from the transform's position when
    // `center` is not zero.
    const Vector3 start = t.position() + t.rotation() * (center * t.lossyScale());
    // The smallest upward part of a unit normal that counts as ground: a limit of 45 degrees gives
    // about 0.707, and flatter surfaces give more.
    const float walkable = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDegToRad);
    const float skin = std::max(skinWidth, 0.0f);

    Vector3 position = start;
    Vector3 remaining = motion;
    // Zero until the first hit, so the crease test below cannot apply to a single surface.
    Vector3 previousNormal{0, 0, 0};
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(remaining);
        // Also keeps the division by length below away from zero.
        if (length < kMinMove) break;
        PhysicsWorld::SweepHit hit;
        if (!world->SweepCapsule(*this, position, position + remaining, hit)) {
            position += remaining;
            break;
        }
        const Vector3 direction = remaining / length;
        // Stops a skin's width before the contact: length 1, fraction 0.5 and skin 0.08 give 0.42,
        // leaving 0.58 to slide. A contact closer than the skin gives 0 rather than a step
        // backwards.
        const float travel = std::max(hit.fraction * length - skin, 0.0f);
        position += direction * travel;
        const Vector3 leftover = remaining - direction * travel;
        const Vector3 n = hit.normal;

        if (n.y >= walkable) {
            flags_ = flags_ | CollisionFlags::Below;
            grounded_ = true;
            // Ground carries the character: the part of the motion pressing into it is spent,
            // the horizontal part walks along the surface.
            const Vector3 horizontal{leftover.x, 0, leftover.z};
            // Picks y so that the motion is perpendicular to n. With n = (-0.5, 0.866, 0) and 1
            // unit along x, y is 0.5 / 0.866 = 0.577, a climb of 30 degrees at full horizontal
            // speed.
            remaining = {horizontal.x, -(n.x * horizontal.x + n.z * horizontal.z) / n.y, horizontal.z};
        } else {
            flags_ = flags_ | (n.y <= -walkable ? CollisionFlags::Above : CollisionFlags::Sides);
            // Removes the part along the normal, leaving motion parallel to the surface.
            remaining = leftover - n * glm::dot(leftover, n);
            // A steep wall may not lift a character that was not moving up.
            if (remaining.y > 0 && motion.y <= 0) remaining.y = 0;
        }
        // Between two walls, slide along their crease rather than back into the first one.
        if (glm::dot(remaining, previousNormal) < 0) {
            const Vector3 crease = glm::cross(previousNormal, n);
            const float creaseLength = glm::length(crease);
            // Projects onto the crease, dividing by the squared length because the cross product
            // is not a unit vector. Nearly parallel normals have no usable crease, so the motion
            // ends there.
            remaining = creaseLength > 1e-4f
                            ? crease * (glm::dot(remaining, crease) / (creaseLength * creaseLength))
                            : Vector3(0, 0, 0);
        }
        previousNormal = n;
    }

    // A motion too small to reach the ground across the skin gap still stands on it.
    if (!grounded_ && motion.y <= 0) {
        // The probe reaches twice the skin plus a millimetre-sized margin, enough to cross the gap
        // the loop leaves. It changes neither the position nor flags_.
        PhysicsWorld::SweepHit hit;
        if (world->SweepCapsule(*this, position, position - Vector3(0, 2 * skin + 1e-3f, 0), hit) &&
            hit.normal.y >= walkable)
            grounded_ = true;
    }

    // Applies the distance moved, since `position` tracks the capsule's centre and not the
    // object's origin.
    t.set_position(t.position() + (position - start));
    world->SyncCollider(*this);
    return flags_;
}

TAVREL_REGISTER(CharacterController) {
    registry.Enum<CollisionFlags>("CollisionFlags", {{"None", CollisionFlags::None},
                                                     {"Sides", CollisionFlags::Sides},
                                                     {"Above", CollisionFlags::Above},
                                                     {"Below", CollisionFlags::Below}});
    registry.Component<CharacterController>("CharacterController")
        .Summary("A capsule character body moved by collide and slide")
        .Base<Collider>()
        .TAVREL_FIELD(radius)
        .TAVREL_FIELD(height)
        .TAVREL_FIELD(slopeLimit)
        .TAVREL_FIELD(skinWidth)
        .Method("Move", &CharacterController::Move)
        .Property("isGrounded", &CharacterController::isGrounded);
}

} // namespace tavrel
