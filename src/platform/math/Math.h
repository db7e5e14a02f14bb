#pragma once
// Vectors, rotations and the runtime's angle conventions: metres and degrees at interfaces, +Y up,
// +Z forward, +X right. Euler angles apply Z, then X, then Y, and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tavrel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4; // r, g, b, a in 0..1

namespace math {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kRight{1, 0, 0};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion FromEuler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& rotation); // each angle in [0, 360)
// Rotation whose +Z points along `forward` with `up` as close to the given up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Rotates `vector` by `rotation`.
inline Vector3 Rotate(const Quaternion& rotation, const Vector3& vector) {
    return rotation * vector;
}
float Clamp01(float value);
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float value);
float Lerp(float a, float b, float t);

} // namespace math
} // namespace tavrel
