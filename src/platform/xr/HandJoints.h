#pragma once
// The 26 joints of a tracked hand, in the order and with the meaning OpenXR gives them (palm,
// wrist, then thumb to little finger from the base to the tip), in the runtime's axes.
#include "platform/math/Math.h"

#include <array>
#include <cstddef>

namespace tavrel::xr {

inline constexpr std::size_t kHandJointCount = 26;

enum class HandJoint : std::size_t {
    Palm = 0,
    Wrist = 1,
    ThumbMetacarpal = 2,
    ThumbProximal = 3,
    ThumbDistal = 4,
    ThumbTip = 5,
    IndexMetacarpal = 6,
    IndexProximal = 7,
    IndexIntermediate = 8,
    IndexDistal = 9,
    IndexTip = 10,
    MiddleMetacarpal = 11,
    MiddleProximal = 12,
    MiddleIntermediate = 13,
    MiddleDistal = 14,
    MiddleTip = 15,
    RingMetacarpal = 16,
    RingProximal = 17,
    RingIntermediate = 18,
    RingDistal = 19,
    RingTip = 20,
    LittleMetacarpal = 21,
    LittleProximal = 22,
    LittleIntermediate = 23,
    LittleDistal = 24,
    LittleTip = 25,
};

// The joint's name as the rig's joint objects are named ("Palm", "IndexTip", ...).
const char* HandJointName(HandJoint joint);

struct HandJoints {
    struct Joint {
        Vector3 position{0, 0, 0};
        Quaternion rotation = math::Identity();
        float radius = 0;
    };
    std::array<Joint, kHandJointCount> joints{};
    const Joint& operator[](HandJoint joint) const { return joints[static_cast<std::size_t>(joint)]; }
    Joint& operator[](HandJoint joint) { return joints[static_cast<std::size_t>(joint)]; }
};

} // namespace tavrel::xr
