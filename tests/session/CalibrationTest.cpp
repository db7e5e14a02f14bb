/*
 * Checks the extents a calibration derives from its four angles and its distance, first with the
 * default values and then with a different angle on each side.
 */
#include "session/Calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrel {
namespace {

constexpr float kTolerance = 1e-5f;

TEST(Calibration, DefaultsSpanSeventyDegreesEachWay) {
    const Calibration c;
    // An extent is the distance times the sine of the angle, here 0.6 * sin(70°) = 0.5638.
    const float extent = 0.6f * std::sin(70.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(extent, 0.5638f, 1e-4f);
    for (const float value :
         {c.FrustumTopAngle(), c.FrustumBottomAngle(), c.FrustumRightAngle(), c.FrustumLeftAngle(),
          c.MinFrustumLeftRightAngle(), c.MinFrustumTopBottomtAngle(), c.MaxFrustumInAxis()})
        EXPECT_NEAR(value, extent, kTolerance);
    for (const float rad : {c.TopAngleRad(), c.BottomAngleRad(), c.RightAngleRad(), c.LeftAngleRad()})
        EXPECT_NEAR(rad, 1.2217305f, kTolerance);
    EXPECT_EQ(c.AllAngles(), (std::vector<float>{70, 70, 70, 70}));
    EXPECT_EQ(c.DateAndTime, std::chrono::sys_days{std::chrono::year{1} / 1 / 1});
    EXPECT_FALSE(c.StationName.has_value());
    EXPECT_EQ(c.FloorDistance, 0.0f);
}

TEST(Calibration, MinimaAndMaximumPickTheRightSides) {
    Calibration c;
    c.TopAngle = 10;
    c.BottomAngle = -20; // below the axis still spans a positive extent
    c.RightAngle = 50;
    c.LeftAngle = 30;
    EXPECT_NEAR(c.FrustumLeftAngle(), 0.3f, kTolerance);
    EXPECT_NEAR(c.FrustumRightAngle(), 0.6f * std::sin(50.0f * 3.14159265f / 180.0f), kTolerance);
    EXPECT_NEAR(c.MinFrustumLeftRightAngle(), 0.3f, kTolerance);
    EXPECT_NEAR(c.FrustumBottomAngle(), 0.6f * std::sin(20.0f * 3.14159265f / 180.0f), kTolerance);
    EXPECT_NEAR(c.MinFrustumTopBottomtAngle(), c.FrustumTopAngle(), kTolerance);
    // The larger of the two minima, not the largest side: left/right gives 0.3 and top/bottom 0.6
    // * sin(10°) = 0.104, although the right side alone reaches 0.46.
    EXPECT_NEAR(c.MaxFrustumInAxis(), 0.3f, kTolerance);
    // The order is top, bottom, right, left, and signs are kept.
    EXPECT_EQ(c.AllAngles(), (std::vector<float>{10, -20, 50, 30}));

    // Extents follow the current distance when read: 2 * sin(30°) = 1.
    c.DistanceMedian = 2.0f;
    EXPECT_NEAR(c.MinFrustumLeftRightAngle(), 1.0f, kTolerance);
}

} // namespace
} // namespace tavrel
