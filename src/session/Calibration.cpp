/*
 * Turns the four angles, stored in degrees, into radians and then into lengths at DistanceMedian.
 * Results are worked out anew from the fields on each call, so nothing needs refreshing after a
 * field changes. The minima and MaxFrustumInAxis compare those lengths, not the angles.
 */
#include "session/Calibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrel {

namespace {
// Single precision throughout, like the stored angles, so derived figures do not drift from them.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The fabs makes the sign of the angle irrelevant. With the defaults, 0.6 * sin(70 degrees) gives
// about 0.564.
float Extent(float distance, float radians) {
    return std::fabs(distance * std::sin(radians));
}
} // namespace

float Calibration::TopAngleRad() const {
    return TopAngle * kDegreesToRadians;
}
float Calibration::BottomAngleRad() const {
    return BottomAngle * kDegreesToRadians;
}
float Calibration::RightAngleRad() const {
    return RightAngle * kDegreesToRadians;
}
float Calibration::LeftAngleRad() const {
    return LeftAngle * kDegreesToRadians;
}

float Calibration::FrustumTopAngle() const {
    return Extent(DistanceMedian, TopAngleRad());
}
float Calibration::FrustumBottomAngle() const {
    return Extent(DistanceMedian, BottomAngleRad());
}
float Calibration::FrustumRightAngle() const {
    return Extent(DistanceMedian, RightAngleRad());
}
float Calibration::FrustumLeftAngle() const {
    return Extent(DistanceMedian, LeftAngleRad());
}

std::vector<float> Calibration::AllAngles() const {
    return {TopAngle, BottomAngle, RightAngle, LeftAngle};
}

float Calibration::MinFrustumLeftRightAngle() const {
    return std::min(FrustumLeftAngle(), FrustumRightAngle());
}
float Calibration::MinFrustumTopBottomtAngle() const {
    return std::min(FrustumTopAngle(), FrustumBottomAngle());
}
// Picks the narrower side within each axis, then the wider axis: 0.5 left, 0.4 right, 0.3 top and
// 0.2 bottom give max(0.4, 0.2) = 0.4.
float Calibration::MaxFrustumInAxis() const {
    return std::max(MinFrustumLeftRightAngle(), MinFrustumTopBottomtAngle());
}

} // namespace tavrel
