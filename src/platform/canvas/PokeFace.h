#pragma once
// The pressable face of a button's box touch volume, and the one test of what presses it: a
// fingertip that crossed the face from its front between the last frame and this one, moving within
// an angle of straight in. A sweep rather than an overlap, so a fast finger that passes through a
// thin button in one frame still presses it, while a finger that comes from behind the button, from
// its side, or that was already inside when it appeared, does not. A press lasts while the tip stays
// behind the face over its rectangle (a little grace around it), and ends when it comes back out.
#include "platform/math/Math.h"

#include <optional>

namespace tavrel {

class BoxCollider;
class GameObject;
class Transform;

inline constexpr float kMaxPokeAngle = 60;       // degrees from the face's inward normal
inline constexpr float kPokeReleaseGap = 0.003f; // metres in front of the face before a press ends
inline constexpr float kPokeThrough = 0.1f;      // metres behind the volume a press still holds

class PokeFace {
public:
    // The face of `object`'s first enabled trigger box whose outward normal is nearest
    // `localNormal` (in the object's axes; the canvas reading side is -Z); none without such a box.
    static std::optional<PokeFace> Of(const GameObject& object, const Vector3& localNormal);

    // Metres from the face plane, positive in front of it.
    float Depth(const Vector3& world) const;
    bool CrossedFromFront(const Vector3& from, const Vector3& to, float tipRadius,
                          float maxAngleDegrees = kMaxPokeAngle) const;
    bool HoldsPress(const Vector3& at, float tipRadius) const;
    // Where a tip at `at` is drawn: never deeper than touching the face.
    Vector3 Limited(const Vector3& at, float tipRadius) const;
    // The middle of the face, and the point `distance` in front of it.
    Vector3 center() const { return InFront(0); }
    Vector3 InFront(float distance) const;
    Vector3 normal() const; // world, outward

private:
    PokeFace(const Transform& transform, const BoxCollider& box, int axis, float sign);
    Vector3 Metric(const Vector3& world) const; // box-centred, the box's axes, metres
    bool OverFace(const Vector3& metric, float margin) const;

    const Transform* transform_;
    Vector3 center_; // the box's centre, local
    Vector3 scale_;  // lossy scale
    Vector3 half_;   // half extents, metres
    int axis_;       // the box axis the face looks along
    float sign_;     // +1: the face is on that axis' positive side
};

} // namespace tavrel
