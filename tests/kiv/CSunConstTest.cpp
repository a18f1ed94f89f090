#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "CSunConst.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// ---- an independent computation of the sun's place ----

// The declination (radians) and the equation of time (hours) of one day.
struct SunOfDay {
    double declination;
    double equationOfTime;
};

// The Fourier series of Spencer (1971) in the day angle of day n of the year.
SunOfDay Spencer(int dayOfYear)
{
    const double g = 2 * kPi * (dayOfYear - 1) / 365.0;
    const double declination = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) -
                               0.006758 * std::cos(2 * g) + 0.000907 * std::sin(2 * g) -
                               0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
    const double minutes = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                     0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
    return {declination, minutes / 60.0};
}

// The low-precision solar coordinates of the astronomical almanac at a Julian day: mean longitude and anomaly,
// ecliptic longitude, obliquity, then declination and right ascension; the equation of time is the mean
// longitude less the right ascension.
SunOfDay Almanac(double julianDay)
{
    const double n = julianDay - 2451545.0;
    const double meanLongitude = std::fmod(280.460 + 0.9856474 * n, 360.0);
    const double anomaly = (357.528 + 0.9856003 * n) * kDeg;
    const double longitude = (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * kDeg;
    const double obliquity = (23.439 - 0.0000004 * n) * kDeg;
    const double declination = std::asin(std::sin(obliquity) * std::sin(longitude));
    double ascension = std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / kDeg;
    double difference = std::fmod(meanLongitude - ascension, 360.0);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return {declination, difference * 4.0 / 60.0};
}

using Vec3 = std::array<double, 3>;

// The sun's direction in the site's frame (east, north, up) at an hour angle (positive towards the west): its
// direction in the equator's frame (the meridian's point on the equator, the west point, the celestial pole)
// turned onto the site's axes.
Vec3 SunDirection(double hourAngle, double declination, double latitude)
{
    const Vec3 equator = {std::cos(declination) * std::cos(hourAngle), std::cos(declination) * std::sin(hourAngle),
                          std::sin(declination)};
    const Vec3 axes[3] = {
        {0, -std::sin(latitude), std::cos(latitude)}, // the meridian's point on the equator
        {-1, 0, 0},                                   // the west point
        {0, std::cos(latitude), std::sin(latitude)},  // the celestial pole
    };
    Vec3 site = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) site[i] += equator[k] * axes[k][i];
    return site;
}

struct Place {
    double altitude; // radians
    double azimuth;  // radians from south, positive towards the west
};

Place PlaceOf(double solarTime, double declination, double latitude)
{
    const Vec3 s = SunDirection((solarTime - 12.0) * 15.0 * kDeg, declination, latitude);
    return {std::atan2(s[2], std::hypot(s[0], s[1])), std::atan2(-s[0], -s[1])};
}

// Tokyo at the winter solstice of 2023 (22 December, 03:27 UT).
constexpr double kTokyoLatitude = 35.68 * kDeg;
constexpr double kTokyoLongitude = 139.77 * kDeg;
constexpr int kSolsticeDay = 356;
constexpr double kSolsticeJulianDay = 2460300.5 + 3.45 / 24.0;

TEST(CSunConst, DeclinationAndEquationOfTimeOfTheSolstice)
{
    const SunOfDay spencer = Spencer(kSolsticeDay);
    const SunOfDay almanac = Almanac(kSolsticeJulianDay);
    EXPECT_NEAR(almanac.declination, -23.44 * kDeg, 0.01 * kDeg);
    EXPECT_NEAR(spencer.declination, almanac.declination, 0.05 * kDeg);
    // The equation of time near the solstice is about +1.5 minutes (the sun ahead of the mean sun).
    EXPECT_NEAR(almanac.equationOfTime * 60, 1.5, 0.5);
    EXPECT_NEAR(spencer.equationOfTime * 60, almanac.equationOfTime * 60, 0.6);

    // With the correction on, the time correction is the longitude's distance from 135 degrees and the
    // equation of time: true solar time from standard time and back.
    CSunConst sun;
    sun.SetSunConstant2(0, 1, kTokyoLatitude, kTokyoLongitude, almanac.declination, almanac.equationOfTime, 0);
    const double correction = (139.77 - 135.0) / 15.0 + almanac.equationOfTime;
    EXPECT_NEAR(sun.timeCorrection, correction, 1e-12);
    EXPECT_EQ(sun.declSign, -1);
    for (int hour = 8; hour <= 16; ++hour) {
        const double standard = sun.CalcSCTime(1, 1, hour);
        EXPECT_NEAR(standard, hour - correction, 1e-12);
        EXPECT_NEAR(sun.CalcSCTime(1, 0, standard), hour, 1e-12);
    }
}

TEST(CSunConst, TokyoAtTheWinterSolsticeAgreesWithTheSunsDirection)
{
    const SunOfDay day = Almanac(kSolsticeJulianDay);
    CSunConst sun;
    sun.SetSunConstant2(0, 1, kTokyoLatitude, kTokyoLongitude, day.declination, day.equationOfTime, 0);
    for (int hour = 8; hour <= 16; ++hour) {
        SCOPED_TRACE(hour);
        const Place expected = PlaceOf(hour, day.declination, kTokyoLatitude);
        ASSERT_GT(expected.altitude, 0.0);

        double sinAz = 9, cosAz = 9, ratio = 9;
        ASSERT_EQ(sun.GetSunAngle(hour, &sinAz, &cosAz, &ratio), 0);
        EXPECT_NEAR(std::atan2(sinAz, cosAz), expected.azimuth, 1e-12);
        EXPECT_NEAR(std::hypot(sinAz, cosAz), 1.0, 1e-12);
        EXPECT_NEAR(std::atan(1.0 / ratio), expected.altitude, 1e-12);
        EXPECT_NEAR(std::atan(sun.CalcSunHeight(hour)), expected.altitude, 1e-12);

        // The same position from standard time with the correction on.
        CSunConst fromStandard = sun;
        fromStandard.SetSunPosition2(1, 0.0, sun.CalcSCTime(1, 1, hour));
        sun.SetSunPosition2(0, 0.0, hour);
        EXPECT_NEAR(sun.sunAzimuth, expected.azimuth, 1e-12);
        EXPECT_NEAR(std::asin(sun.sinAltitude), expected.altitude, 1e-12);
        EXPECT_NEAR(fromStandard.sunAzimuth, sun.sunAzimuth, 1e-12);
        EXPECT_NEAR(fromStandard.sinAltitude, sun.sinAltitude, 1e-12);
        // With the direction 0 the shadow of a unit height points away from the sun, cot h long.
        EXPECT_NEAR(sun.shadowX, std::sin(expected.azimuth) / std::tan(expected.altitude), 1e-11);
        EXPECT_NEAR(sun.shadowY, std::cos(expected.azimuth) / std::tan(expected.altitude), 1e-11);
        EXPECT_NEAR(sun.relAzimuth, -sun.sunAzimuth, 0.0);

        // The hour at which the sun stands in the direction of the sun, and the height whose shadow in that
        // direction is 5 long.
        const double dx = -std::sin(expected.azimuth);
        const double dy = -std::cos(expected.azimuth);
        EXPECT_NEAR(sun.CalcSunTime(dx, dy), hour, 1e-9);
        EXPECT_NEAR(sun.CalcSSHeight(1, 2, 1 + 5 * dx, 2 + 5 * dy), 5 * std::tan(expected.altitude), 1e-9);
    }

    // Sunrise and sunset: cos H0 = -tan(latitude) tan(declination).
    const double halfDay = std::acos(-std::tan(kTokyoLatitude) * std::tan(day.declination)) / kDeg / 15.0;
    double sunset = 0, sunrise = 0;
    sun.CalcSunUpDown2(&sunset, &sunrise);
    EXPECT_NEAR(sunrise, 12 - halfDay, 1e-12);
    EXPECT_NEAR(sunset, 12 + halfDay, 1e-12);
    EXPECT_NEAR(sunrise, 7.21, 0.01);
    EXPECT_NEAR(sunset, 16.79, 0.01);
}

TEST(CSunConst, SummerMorningSunNorthOfEastAndATurnedPlan)
{
    // In summer the sun rises north of the east: the other root of the hour equation.
    const double declination = 23.44 * kDeg;
    CSunConst sun;
    sun.SetSunConstant2(0, 0, kTokyoLatitude, kTokyoLongitude, declination, 0, 0.3);
    EXPECT_EQ(sun.timeCorrection, 0.0);
    for (double hour : {5.5, 6.0, 7.0, 9.0, 15.0, 17.0, 18.0}) {
        SCOPED_TRACE(hour);
        const Place expected = PlaceOf(hour, declination, kTokyoLatitude);
        // The direction towards the sun in the turned plan.
        const double ex = -std::sin(expected.azimuth);
        const double ny = -std::cos(expected.azimuth);
        const double dx = std::cos(0.3) * ex - std::sin(0.3) * ny;
        const double dy = std::sin(0.3) * ex + std::cos(0.3) * ny;
        EXPECT_NEAR(sun.CalcSunTime(dx, dy), hour, 1e-8);

        // The shadow offset of a vertical line, turned into the plan: cot h times the height, towards the sun.
        double x = 0, y = 0;
        ASSERT_TRUE(sun.SSMJCalcParam2(0, hour, 2.0, &x, &y));
        const double length = 2.0 / std::tan(expected.altitude);
        EXPECT_NEAR(x, length * dx, 1e-9);
        EXPECT_NEAR(y, length * dy, 1e-9);
        double px = 0, py = 0;
        ASSERT_TRUE(sun.CalcSunTimePos(hour, &px, &py));
        EXPECT_NEAR(std::hypot(px, py), 1.0 / std::tan(expected.altitude), 1e-9);
    }
    double x = 1, y = 0;
    sun.SSMJConv2D(&x, &y);
    EXPECT_NEAR(x, std::cos(0.3), 1e-15);
    EXPECT_NEAR(y, std::sin(0.3), 1e-15);
}

TEST(CSunConst, TimeCorrection)
{
    CSunConst sun;
    sun.SetSunConstant2(0, 1, kTokyoLatitude, 135 * kDeg, 0, 0, 0);
    EXPECT_NEAR(sun.timeCorrection, 0.0, 1e-13);
    sun.SetSunConstant2(0, 1, kTokyoLatitude, 139.5 * kDeg, 0, 0, 0);
    EXPECT_NEAR(sun.timeCorrection, 0.3, 1e-13);
    EXPECT_NEAR(sun.CalcSCTime(1, 0, 12.0), 12.3, 1e-13);
    EXPECT_NEAR(sun.CalcSCTime(1, 1, 12.3), 12.0, 1e-13);
    EXPECT_EQ(sun.CalcSCTime(0, 0, 10.0), 10.0);
    EXPECT_EQ(sun.CalcSCTime(0, 1, 10.0), 10.0);
    sun.SetSunConstant2(0, 1, kTokyoLatitude, 135 * kDeg, 0, 0.25, 0);
    EXPECT_NEAR(sun.timeCorrection, 0.25, 1e-13);

    sun.calcState = 5;
    sun.SetSunConstant2(1, 0, kTokyoLatitude, 0, 0, 0, 0);
    EXPECT_EQ(sun.calcState, 5);
    sun.SetSunConstant2(-1, 0, kTokyoLatitude, 0, 0, 0, 0);
    EXPECT_EQ(sun.calcState, 5);
    sun.SetSunConstant2(2, 0, kTokyoLatitude, 0, 0, 0, 0);
    EXPECT_EQ(sun.calcState, 0);
    EXPECT_EQ(sun.declSign, 0);
    sun.SetSunConstant2(2, 0, kTokyoLatitude, 0, 2e-5, 0, 0);
    EXPECT_EQ(sun.declSign, 1);
}

TEST(CSunConst, EquinoxNoonNightAndShadowEdges)
{
    for (double latitude : {0.0, 20.0, 35.68, 60.0}) {
        CSunConst sun;
        sun.SetSunConstant2(0, 0, latitude * kDeg, 0, 0, 0, 0);
        EXPECT_NEAR(sun.SunUpTime(), 6.0, 1e-12);
        double sunset = 0, sunrise = 0;
        sun.CalcSunUpDown2(&sunset, &sunrise);
        EXPECT_NEAR(sunset, 18.0, 1e-12);
        EXPECT_NEAR(sunrise, 6.0, 1e-12);
    }

    CSunConst sun;
    sun.SetSunConstant2(0, 0, kTokyoLatitude, 0, -23.44 * kDeg, 0, 0);
    double sinAz = 7, cosAz = 8, ratio = 9;
    EXPECT_EQ(sun.GetSunAngle(6.0, &sinAz, &cosAz, &ratio), 1) << "before sunrise";
    EXPECT_EQ(sinAz, 7);
    EXPECT_EQ(cosAz, 8);
    EXPECT_EQ(ratio, 9);
    EXPECT_EQ(sun.GetSunAngle(12.0, &sinAz, &cosAz, nullptr), 0);
    EXPECT_NEAR(sinAz, 0.0, 1e-15);
    EXPECT_NEAR(cosAz, 1.0, 1e-15);
    EXPECT_FALSE(sun.CalcSunTimePos(5.0, &sinAz, &cosAz));

    double x = 3, y = 4;
    EXPECT_FALSE(sun.SSMJCalcParam2(0, 12.0, -0.1, &x, &y));
    EXPECT_FALSE(sun.SSMJCalcParam2(0, 3.0, 1.0, &x, &y));
    EXPECT_EQ(x, 3);
    ASSERT_TRUE(sun.SSMJCalcParam2(0, 10.0, 0.0, &x, &y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    sun.SetSunPosition2(0, 0.5, 4.0); // night
    EXPECT_EQ(sun.shadowRatio, 0.0);
    EXPECT_EQ(sun.shadowX, 0.0);
    EXPECT_EQ(sun.shadowY, 0.0);
    EXPECT_LT(sun.sinAltitude, 0.0);

    // A requested altitude that the sun never reaches.
    EXPECT_EQ(sun.CalcTAngfromH(0.9), 1.0);
    EXPECT_EQ(sun.CalcTAngfromH(-0.99), -1.0);
    const double noon = std::sin(kPi / 2 - kTokyoLatitude - 23.44 * kDeg);
    EXPECT_NEAR(sun.CalcTAngfromH(noon), 1.0, 1e-12);
}

TEST(CSunConst, DaysWithoutSunriseOrSunsetAndSampleCounts)
{
    CSunConst polar;
    polar.SetSunConstant2(0, 0, 80 * kDeg, 0, 23.44 * kDeg, 0, 0);
    EXPECT_EQ(polar.SunUpTime(), 12.0) << "midnight sun";
    polar.SetSunConstant2(0, 0, 80 * kDeg, 0, -23.44 * kDeg, 0, 0);
    EXPECT_EQ(polar.SunUpTime(), 0.0) << "polar night";
    polar.SetSunConstant2(0, 0, 90 * kDeg, 0, 10 * kDeg, 0, 0);
    EXPECT_TRUE(std::isfinite(polar.SunUpTime()));
    EXPECT_TRUE(std::isfinite(polar.CalcSunTime(1, 0)));
    EXPECT_TRUE(std::isfinite(polar.CalcSunTime(0, 0)));

    CSunConst sun;
    sun.SetSunConstant2(0, 0, kTokyoLatitude, 0, 0, 0, 0);
    EXPECT_EQ(sun.GetSunSLCnt(8, 16, 0.5), 17);
    EXPECT_EQ(sun.GetSunSLCnt(8, 16, 3), 4);
    EXPECT_EQ(sun.GetSunSLCnt(8, 16, 6), 2);
    EXPECT_EQ(sun.GetSunSLCnt(8, 16, 0), 1);
    // Due east and west at the equinox: the sun stands there at 6 and 18.
    EXPECT_NEAR(sun.CalcSunTime(1, 0), 6.0, 1e-9);
    EXPECT_NEAR(sun.CalcSunTime(-1, 0), 18.0, 1e-9);

    EXPECT_DOUBLE_EQ(sun.CalcSub1(1, -3, 8), 4.0); // x^2 - 6x + 8
    EXPECT_DOUBLE_EQ(sun.CalcSub2(1, -3, 8), 2.0);
    EXPECT_DOUBLE_EQ(sun.CalcSub1(0, 2, -8), 2.0); // 4x - 8
}

} // namespace
