#pragma once
// Position, rotation and scale of an object, local to its parent. World values are composed from the
// parents on each read, so code may move any object at any time and readers never see stale poses.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& rotation) { localRotation_ = glm::normalize(rotation); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void set_localEulerAngles(const Vector3& degrees) { localRotation_ = math::FromEuler(degrees); }

    Vector3 position() const;
    void set_position(const Vector3& position);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void set_eulerAngles(const Vector3& degrees) { set_rotation(math::FromEuler(degrees)); }
    // Product of the scales up the hierarchy (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    Transform* parent() const;
    // Re-parents the object; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // A descendant by relative path "A/B".
    Transform* Find(std::string_view path) const;
    // Points +Z at the target with world up.
    void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);
    void LookAt(const Transform& target) { LookAt(target.position()); }
    void Rotate(const Vector3& eulerDegrees);                                  // about local axes
    void Translate(const Vector3& delta) { set_position(position() + delta); } // world space

private:
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1, 1, 1};
};

} // namespace tavrel
