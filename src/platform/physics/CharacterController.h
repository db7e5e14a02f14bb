#pragma once
// An upright capsule moved only by Move(): the capsule is swept through the solid colliders and
// slides along what it hits (collide and slide), so it never passes through a wall however far one
// call moves it. Ground no steeper than slopeLimit holds the capsule: motion into it is stopped and
// not turned into a slide, so a character standing on a slope stays put. Move applies no gravity;
// add it to the motion. The capsule is also a solid collider for triggers and ray casts.
#include "platform/physics/Collider.h"

namespace tavrel {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    float radius = 0.3f;
    float height = 1.8f;      // including both caps
    float slopeLimit = 45.0f; // degrees; steeper surfaces are walls
    float skinWidth = 0.01f;  // gap kept to surfaces so the next sweep does not start in contact

    // Moves by `motion` (world metres) as far as the geometry allows. A disabled or inactive
    // controller does not move.
    CollisionFlags Move(const Vector3& motion);
    // Whether the last Move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

protected:
    Vector3 ShapeDimensions(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& dimensions) const override;
    bool KeepsUpright() const override { return true; }

private:
    CollisionFlags flags_ = CollisionFlags::None;
    bool grounded_ = false;
};

} // namespace tavrel
