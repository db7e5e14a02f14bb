#pragma once
// A measurement of the user's field of view: four angles from the view axis and the viewing
// distance, with the extents they span at that distance.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class Calibration {
public:
    std::int32_t CalibartionId = 0;
    // When it was measured. Default 0001-01-01 00:00:00, the earliest date the record can hold.
    std::chrono::sys_seconds DateAndTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
    std::optional<std::string> StationName;
    std::optional<std::string> IP;
    // Degrees from the view axis; each default 70.
    float TopAngle = 70.0f;
    float BottomAngle = 70.0f;
    float RightAngle = 70.0f;
    float LeftAngle = 70.0f;
    // Metres from the eyes. Default 0.6.
    float DistanceMedian = 0.6f;
    // Metres. Default 0.
    float FloorDistance = 0.0f;

    float TopAngleRad() const;
    float BottomAngleRad() const;
    float RightAngleRad() const;
    float LeftAngleRad() const;
    // Half-extent of the field of view at DistanceMedian, in metres, on each side.
    float FrustumTopAngle() const;
    float FrustumBottomAngle() const;
    float FrustumRightAngle() const;
    float FrustumLeftAngle() const;
    // The four angles in degrees: top, bottom, right, left.
    std::vector<float> AllAngles() const;
    float MinFrustumLeftRightAngle() const;
    float MinFrustumTopBottomtAngle() const;
    // The larger of the two minima above.
    float MaxFrustumInAxis() const;
};

} // namespace tavrel
