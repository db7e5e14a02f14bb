/*
 * Works out a level view direction and turns panels toward the eyes.
 */
#include "ui/FacingUser.h"

namespace tavrel {

namespace {
constexpr float kLevelEpsilon = 1e-5f;
}

Vector3 LevelViewDirection(const Transform& eyes, Vector3& kept) {
    Vector3 forward = eyes.forward();
    forward.y = 0;
    const float length = glm::length(forward);
    // A shorter vector has no reliable direction to divide out, so `kept` stays as the caller last
    // had it.
    if (length > kLevelEpsilon) kept = forward / length;
    return kept;
}

void FaceViewer(Transform& panel, const Vector3& eyes) {
    panel.LookAt(eyes);
}

} // namespace tavrel
