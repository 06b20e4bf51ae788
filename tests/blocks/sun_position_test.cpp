// The sun's position against an independent astronomy library, and the clock rules it uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blocks/sun.h"

namespace kt {
namespace {

struct Reference {
    int year, month, day, hour, minute, second;   // local time
    double longitude, latitude;
    double geometricElevation, refractedElevation, azimuth;
};

// Computed once with PyEphem 4.1.4 (Debian package python3-ephem) by sun_reference.py
// beside this file: apparent position for an observer at sea level, without refraction
// (pressure 0) and with it (1013 hPa, 10 °C); local time converted to universal time with
// the Europe/Warsaw zone of the tz database.
const Reference kReferences[] = {
    {2003, 6, 21, 12, 0, 0, 21.0, 52.0, 60.5398, 60.5489, 162.2366},  // Warsaw
    {2003, 6, 21, 6, 30, 0, 21.0, 52.0, 17.1383, 17.1906, 73.6590},  // Warsaw
    {2003, 6, 21, 19, 45, 0, 21.0, 52.0, 8.6250, 8.7254, 297.3425},  // Warsaw
    {2026, 1, 1, 12, 0, 0, 21.0, 52.0, 14.8844, 14.9445, 184.8706},  // Warsaw
    {2026, 1, 15, 9, 0, 0, 21.0, 52.0, 8.4866, 8.5884, 141.4651},  // Warsaw
    {2026, 12, 21, 15, 0, 0, 21.0, 52.0, 2.1993, 2.4688, 225.9148},  // Warsaw
    {2026, 12, 21, 22, 0, 0, 21.0, 52.0, -56.2234, -56.2234, 318.7238},  // Warsaw
    {2024, 2, 29, 12, 0, 0, 18.65, 54.35, 27.9576, 27.9881, 180.6163},  // Gdansk
    {2024, 3, 30, 8, 15, 0, 18.65, 54.35, 23.6293, 23.6662, 118.6661},  // Gdansk
    {2024, 3, 31, 8, 15, 0, 18.65, 54.35, 15.8814, 15.9381, 105.1334},  // Gdansk
    {2025, 4, 10, 7, 0, 0, 19.94, 50.06, 9.1090, 9.2045, 88.3359},  // Krakow
    {2025, 9, 23, 13, 0, 0, 19.94, 50.06, 39.3257, 39.3455, 188.8886},  // Krakow
    {2025, 10, 25, 17, 0, 0, 19.94, 50.06, 3.5418, 3.7464, 245.9764},  // Krakow
    {2025, 10, 26, 17, 0, 0, 19.94, 50.06, -5.8774, -5.6728, 257.2415},  // Krakow
    {2010, 8, 1, 10, 20, 30, -9.14, 38.72, 29.9902, 30.0182, 90.3004},  // Lisbon
    {2010, 11, 5, 16, 0, 0, -9.14, 38.72, 23.9243, 23.9607, 222.5464},  // Lisbon
    {2030, 6, 21, 1, 0, 0, 18.96, 69.65, 3.1166, 3.3387, 3.2432},  // Tromso
    {2030, 5, 15, 12, 0, 0, 18.96, 69.65, 38.8938, 38.9138, 167.6520},  // Tromso
    {2015, 7, 4, 3, 0, 0, 151.21, -33.87, 31.4801, 31.5065, 16.0804},  // Sydney
    {2015, 12, 25, 1, 30, 0, 151.21, -33.87, 68.7086, 68.7149, 66.1146},  // Sydney
    {2020, 3, 20, 18, 0, 0, -78.47, -0.18, 84.6963, 84.6978, 85.7099},  // Quito
    {2020, 9, 1, 20, 0, 0, -78.47, -0.18, 75.8942, 75.8982, 305.2724},  // Quito
};

ControllerClock clockAt(int year, int month, int day, int hour, int minute, int second) {
    return {uint8_t(second), uint8_t(minute), uint8_t(hour), uint8_t(day), uint8_t(month - 1),
            uint8_t(year - 2000)};
}

double angleBetween(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

TEST(SunPosition, MatchesIndependentReferenceAcrossPlacesDatesAndTimes) {
    double worstElevation = 0, worstRefracted = 0, worstAzimuth = 0;
    for (const Reference& r : kReferences) {
        SCOPED_TRACE(testing::Message() << r.year << "-" << r.month << "-" << r.day << " " << r.hour
                                        << ":" << r.minute << " at " << r.longitude << ", " << r.latitude);
        const SunPosition p = sunPosition(clockAt(r.year, r.month, r.day, r.hour, r.minute, r.second),
                                          r.longitude, r.latitude);
        if (r.geometricElevation < -9.0) {
            // Deep night: the elevation is held at -9°, and the azimuth follows from that
            // limit rather than from the sun's true place (see the night test below).
            EXPECT_EQ(p.elevationUnrefracted, -9.0);
            continue;
        }
        const double elevationError = std::fabs(p.elevationUnrefracted - r.geometricElevation);
        const double azimuthError = angleBetween(p.azimuth, r.azimuth);
        EXPECT_LT(elevationError, 0.02);
        EXPECT_LT(azimuthError, 0.05);
        worstElevation = std::max(worstElevation, elevationError);
        worstAzimuth = std::max(worstAzimuth, azimuthError);
        // Refraction models agree closely only well above the horizon.
        if (r.geometricElevation >= 5.0) {
            const double refractedError = std::fabs(p.elevation - r.refractedElevation);
            EXPECT_LT(refractedError, 0.02);
            worstRefracted = std::max(worstRefracted, refractedError);
        }
    }
    std::printf("largest difference: elevation %.4f deg, refracted elevation %.4f deg, azimuth %.4f deg\n",
                worstElevation, worstRefracted, worstAzimuth);
}

TEST(SunPosition, RefractionVanishesHighUpAndLiftsTheSunAtTheHorizon) {
    // Quito at noon on the equinox: the sun is almost overhead, above 85° nothing is added.
    const SunPosition high = sunPosition(clockAt(2020, 3, 20, 18, 15, 0), -78.47, -0.18);
    ASSERT_GT(high.elevationUnrefracted, 85.0);
    EXPECT_EQ(high.elevation, high.elevationUnrefracted);
    // Warsaw, 21 December 15:00, the sun about 2° up: roughly a third of a degree.
    const SunPosition low = sunPosition(clockAt(2026, 12, 21, 15, 0, 0), 21.0, 52.0);
    EXPECT_NEAR(low.elevation - low.elevationUnrefracted, 0.27, 0.03);
}

TEST(SunPosition, DeepNightHoldsTheElevationAtMinusNineDegrees) {
    // Warsaw, the night of 21 to 22 December 2026: the sun is some 50° below the horizon.
    const SunPosition evening = sunPosition(clockAt(2026, 12, 21, 22, 0, 0), 21.0, 52.0);
    const SunPosition later = sunPosition(clockAt(2026, 12, 21, 23, 0, 0), 21.0, 52.0);
    const SunPosition morning = sunPosition(clockAt(2026, 12, 22, 1, 0, 0), 21.0, 52.0);
    for (const SunPosition& p : {evening, later, morning}) {
        EXPECT_EQ(p.elevationUnrefracted, -9.0);
        // Refraction at -9°: 20.774" / tan 9° lifts it by 0.0364°.
        EXPECT_NEAR(p.elevation, -8.9636, 1e-4);
    }
    // With the elevation held, the azimuth stands still through each half of the night
    // (the true one moves about 15° an hour) and mirrors about north at solar midnight.
    EXPECT_NEAR(evening.azimuth, 243.2, 0.1);
    EXPECT_NEAR(later.azimuth, evening.azimuth, 0.01);
    EXPECT_NEAR(morning.azimuth, 360.0 - evening.azimuth, 0.02);
}

TEST(SunPosition, SummerTimeRunsFromLastSundayOfMarchToLastSundayOfOctober) {
    struct Case { int year, month, day, hour, offset; };
    const Case cases[] = {
        {2026, 1, 1, 12, 1},
        {2026, 3, 29, 1, 1},    // last Sunday of March 2026, before 02:00
        {2026, 3, 29, 2, 2},
        {2026, 3, 28, 23, 1},
        {2026, 7, 1, 0, 2},
        {2026, 10, 25, 1, 2},   // last Sunday of October 2026
        {2026, 10, 25, 2, 1},
        {2026, 10, 31, 12, 1},
        {2024, 3, 31, 2, 2},    // 31 March is itself the last Sunday
        {2024, 3, 30, 12, 1},
        {2024, 10, 27, 1, 2},
        {2003, 6, 21, 12, 2},
        {2003, 12, 21, 12, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utcOffsetHours(c.year, c.month, c.day, c.hour), c.offset)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":00";
    }
}

TEST(SunPosition, DayOfYearCountsTheLeapDayOnlyInLeapYears) {
    EXPECT_EQ(dayOfYearOf(2026, 1, 1), 1);
    EXPECT_EQ(dayOfYearOf(2026, 3, 1), 60);
    EXPECT_EQ(dayOfYearOf(2024, 3, 1), 61);
    EXPECT_EQ(dayOfYearOf(2024, 12, 31), 366);
    EXPECT_EQ(dayOfYearOf(2100, 3, 1), 60);
}

TEST(SunPosition, UndefinedDirectionAtThePoleReadsSouth) {
    const SunPosition p = sunPosition(clockAt(2026, 6, 21, 12, 0, 0), 0.0, 90.0);
    EXPECT_EQ(p.azimuth, 180.0);
    EXPECT_NEAR(p.elevationUnrefracted, p.declination, 1e-6);
}

TEST(SunPosition, OutOfRangeClockFieldsGiveAFiniteResult) {
    ControllerClock c = clockAt(2026, 6, 21, 12, 0, 0);
    c.month = 200;
    c.day = 0;
    const SunPosition p = sunPosition(c, 21.0, 52.0);
    EXPECT_TRUE(std::isfinite(p.elevation));
    EXPECT_TRUE(std::isfinite(p.azimuth));
}

}  // namespace
}  // namespace kt
