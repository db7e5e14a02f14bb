/*
 * Computes OpenXR poses for a simulated hand and its surroundings, doing the math in glm and
 * converting back to OpenXR's structures at the end. Rotations come from yaw and pitch in degrees;
 * a pose can carry an offset or be expressed relative to another. No state is kept, so calls may
 * come in any order.
 */
#include "HandModel.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace xrtest {

namespace {

XrPosef ToPose(const glm::vec3& position, const glm::quat& rotation) {
    XrPosef pose{};
    pose.position = {position.x, position.y, position.z};
    pose.orientation = {rotation.x, rotation.y, rotation.z, rotation.w};
    return pose;
}

// The pitch applies first and the yaw then turns the result about the vertical, so pitching never
// adds roll. Yaw 90 turns forward (-Z) to -X, the left; a positive pitch raises it.
glm::quat Rotation(double yawDegrees, double pitchDegrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(static_cast<float>(yawDegrees)), glm::vec3(0, 1, 0));
    const glm::quat pitch =
        glm::angleAxis(glm::radians(static_cast<float>(pitchDegrees)), glm::vec3(1, 0, 0));
    return yaw * pitch;
}

} // namespace

XrPosef PoseFrom(double x, double y, double z, double yawDegrees, double pitchDegrees) {
    return ToPose(glm::vec3(x, y, z), Rotation(yawDegrees, pitchDegrees));
}

XrPosef Offset(const XrPosef& pose, const XrVector3f& offset) {
    // glm's constructor takes w first, while XrQuaternionf stores it last.
    const glm::quat rotation(pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z);
    const glm::vec3 at = glm::vec3(pose.position.x, pose.position.y, pose.position.z) +
                         rotation * glm::vec3(offset.x, offset.y, offset.z);
    return ToPose(at, rotation);
}

// Undoes the base's translation, then its rotation; a pose equal to its base gives position zero
// and no rotation. The base's orientation must not be all zeros, because the inverse divides by
// its squared length.
XrPosef Relative(const XrPosef& base, const XrPosef& pose) {
    const glm::quat b(base.orientation.w, base.orientation.x, base.orientation.y, base.orientation.z);
    const glm::quat p(pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z);
    const glm::quat inverse = glm::inverse(b);
    const glm::vec3 at = inverse * (glm::vec3(pose.position.x, pose.position.y, pose.position.z) -
                                    glm::vec3(base.position.x, base.position.y, base.position.z));
    const glm::quat rotation = inverse * p;
    XrPosef result{};
    result.position = {at.x, at.y, at.z};
    result.orientation = {rotation.x, rotation.y, rotation.z, rotation.w};
    return result;
}

std::array<XrPosef, kJointCount> HandJointPoses(const XrVector3f& palm, double yawDegrees, double pinch,
                                                bool right) {
    const glm::quat rotation = Rotation(yawDegrees, 0);
    const glm::vec3 origin(palm.x, palm.y, palm.z);
    const float side = right ? -1.0f : 1.0f; // the thumb is towards the body's middle
    const float closed = static_cast<float>(std::clamp(pinch, 0.0, 1.0));
    // Tips in the hand's own axes; each finger's four inner joints lie on the line from its base.
    const glm::vec3 indexTip(0, 0, -0.09f);
    const glm::vec3 openThumbTip(side * 0.05f, 0, -0.05f);
    // Stops 4 mm short of the index tip on the thumb's side. For a right hand at pinch 0.5, x is
    // halfway between -0.05 and -0.004, so -0.027, and z is -0.07.
    const glm::vec3 pinchedThumbTip = indexTip + glm::vec3(side * 0.004f, 0, 0);
    const glm::vec3 thumbTip = openThumbTip + (pinchedThumbTip - openThumbTip) * closed;
    struct Finger {
        glm::vec3 base, tip;
        int first, count; // joint indexes
    };
    // The ranges must fill indexes 2 to 25 without gaps or overlap, since palm and wrist take 0
    // and 1. The thumb has one joint fewer than the others.
    const Finger fingers[] = {
        {{side * 0.02f, 0, 0.02f}, thumbTip, 2, 4},
        {{0.0f, 0, 0.01f}, indexTip, 6, 5},
        {{-side * 0.02f, 0, 0.01f}, {-side * 0.02f, 0, -0.085f}, 11, 5},
        {{-side * 0.035f, 0, 0.01f}, {-side * 0.035f, 0, -0.08f}, 16, 5},
        {{-side * 0.05f, 0, 0.01f}, {-side * 0.05f, 0, -0.07f}, 21, 5},
    };
    std::array<XrPosef, kJointCount> joints{};
    joints[0] = ToPose(origin, rotation);
    joints[1] = ToPose(origin + rotation * glm::vec3(0, 0, 0.04f), rotation);
    for (const Finger& finger : fingers)
        for (int i = 0; i < finger.count; ++i) {
            // Runs from 0 at the base to 1 at the tip: 0, 1/3, 2/3, 1 for the thumb. A count of 1
            // would divide by zero.
            const float f = static_cast<float>(i) / static_cast<float>(finger.count - 1);
            const glm::vec3 local = finger.base + (finger.tip - finger.base) * f;
            joints[static_cast<std::size_t>(finger.first + i)] = ToPose(origin + rotation * local, rotation);
        }
    return joints;
}

} // namespace xrtest
