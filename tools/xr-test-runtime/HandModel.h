#pragma once
// A plain hand for the simulated headset: 26 joints in OpenXR's order and axes (fingers along -Z,
// the back of the hand +Y), placed from the palm's pose, the thumb closing onto the index tip as
// the pinch goes from 0 to 1.
#include <openxr/openxr.h>

#include <array>

namespace xrtest {

inline constexpr int kJointCount = 26;

// `palm`: position and yaw (degrees) in the stage; `right` picks the side the thumb is on.
std::array<XrPosef, kJointCount> HandJointPoses(const XrVector3f& palm, double yawDegrees, double pinch,
                                                bool right);

// A pose from a position, yaw and pitch in degrees.
XrPosef PoseFrom(double x, double y, double z, double yawDegrees, double pitchDegrees);
// `pose` as seen from `base` (both in the stage).
XrPosef Relative(const XrPosef& base, const XrPosef& pose);
// `offset` (in the pose's own axes) carried by `pose`.
XrPosef Offset(const XrPosef& pose, const XrVector3f& offset);

} // namespace xrtest
