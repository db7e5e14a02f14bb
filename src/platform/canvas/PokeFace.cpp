/*
 * Tests fingertips against one side of a trigger box. Of picks the box and the axis; Metric brings
 * world points into box-centred axes in metres, where a press is judged by the signed distance
 * along that axis and a rectangle check on the other two. The tip radius is subtracted from that
 * distance, so the tip's surface counts and not its centre.
 */
#include "platform/canvas/PokeFace.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace tavrel {

namespace {
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
constexpr float kEdgeGrace = 0.005f; // metres around the face a press may slide before it ends
} // namespace

PokeFace::PokeFace(const Transform& transform, const BoxCollider& box, int axis, float sign)
    : transform_(&transform), center_(box.center), scale_(glm::abs(transform.lossyScale())),
      half_(glm::abs(box.size) * 0.5f * glm::abs(transform.lossyScale())), axis_(axis), sign_(sign) {}

std::optional<PokeFace> PokeFace::Of(const GameObject& object, const Vector3& localNormal) {
    for (BoxCollider* box : object.GetComponents<BoxCollider>()) {
        if (!box->isTrigger || !box->enabled()) continue;
        const Vector3 n = glm::abs(localNormal);
        // Picks the dominant axis, x before y before z on a tie: (0, 0, -1) gives axis 2 with sign
        // -1.
        const int axis = n.x >= n.y && n.x >= n.z ? 0 : (n.y >= n.z ? 1 : 2);
        return PokeFace(object.transform(), *box, axis, localNormal[axis] < 0 ? -1.f : 1.f);
    }
    return std::nullopt;
}

Vector3 PokeFace::Metric(const Vector3& world) const {
    return (transform_->InverseTransformPoint(world) - center_) * scale_;
}

float PokeFace::Depth(const Vector3& world) const {
    return sign_ * Metric(world)[axis_] - half_[axis_];
}

bool PokeFace::OverFace(const Vector3& metric, float margin) const {
    for (int i = 0; i < 3; ++i)
        if (i != axis_ && std::abs(metric[i]) > half_[i] + margin) return false;
    return true;
}

bool PokeFace::CrossedFromFront(const Vector3& from, const Vector3& to, float tipRadius,
                                float maxAngleDegrees) const {
    const Vector3 a = Metric(from), b = Metric(to);
    const float before = sign_ * a[axis_] - half_[axis_] - tipRadius;
    const float after = sign_ * b[axis_] - half_[axis_] - tipRadius;
    // The tip must start strictly in front and end on or behind the plane, which also makes the
    // divisor below positive.
    if (before <= 0 || after > 0) return false;
    const Vector3 motion = b - a;
    const float inward = -sign_ * motion[axis_];
    // With the default 60 degrees, at least half of the travelled distance must go inward.
    if (inward < std::cos(maxAngleDegrees * kDegrees) * glm::length(motion)) return false;
    // Checks the rectangle at the point where the plane was crossed: from 0.01 to -0.03 that is a
    // quarter of the way.
    return OverFace(a + motion * (before / (before - after)), 0);
}

bool PokeFace::HoldsPress(const Vector3& at, float tipRadius) const {
    const Vector3 metric = Metric(at);
    const float depth = sign_ * metric[axis_] - half_[axis_] - tipRadius;
    // A half extent of 0.01 holds the press from 0.003 in front of the face to 0.12 behind it.
    return depth <= kPokeReleaseGap && depth >= -(2 * half_[axis_] + kPokeThrough) &&
           OverFace(metric, kEdgeGrace);
}

Vector3 PokeFace::Limited(const Vector3& at, float tipRadius) const {
    const float depth = Depth(at) - tipRadius;
    return depth < 0 ? at - normal() * depth : at;
}

Vector3 PokeFace::normal() const {
    Vector3 axis(0, 0, 0);
    axis[axis_] = sign_;
    return glm::normalize(transform_->rotation() * axis);
}

Vector3 PokeFace::InFront(float distance) const {
    Vector3 local = center_;
    // half_ is already scaled and TransformPoint scales again, so it is divided back to local
    // units first.
    local[axis_] += sign_ * half_[axis_] / std::max(scale_[axis_], 1e-6f);
    return transform_->TransformPoint(local) + normal() * distance;
}

} // namespace tavrel
