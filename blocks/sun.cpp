// The sun's position from the almanac's low-precision formulas (good to about 0.01° for the
// years 1950..2050), with the standard refraction correction for 1013 hPa and 10 °C.
#include "blocks/sun.h"

#include <cmath>

namespace kt {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;   // degrees to radians
constexpr double kDeg = 180.0 / kPi;   // radians to degrees

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 = Sunday.
int weekday(int year, int month, int day) {
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

int lastSunday(int year, int month) {
    const int last = daysInMonth(year, month);
    return last - weekday(year, month, last);
}

double normalised(double value, double period) {
    value = std::fmod(value, period);
    return value < 0.0 ? value + period : value;
}

// Atmospheric refraction in degrees for a geometric elevation in degrees. At 1013 hPa and
// 10 °C the pressure-temperature factor is exactly 1.
double refraction(double elevation) {
    if (elevation > 85.0) return 0.0;
    const double t = std::tan(elevation * kRad);
    double arcSeconds;
    if (elevation >= 5.0) {
        arcSeconds = 58.1 / t - 0.07 / (t * t * t) + 0.000086 / (t * t * t * t * t);
    } else if (elevation >= -0.575) {
        const double e = elevation;
        arcSeconds = 1735.0 + e * (-518.2 + e * (103.4 + e * (-12.79 + e * 0.711)));
    } else {
        arcSeconds = -20.774 / t;
    }
    constexpr double kPressure = 1013.0, kTemperature = 10.0;
    const double factor = (kPressure * 283.0) / (1013.0 * (273.0 + kTemperature));
    return arcSeconds * factor / 3600.0;
}

}  // namespace

int dayOfYearOf(int year, int month, int day) {
    int sum = day;
    for (int m = 1; m < month && m <= 12; ++m) sum += daysInMonth(year, m);
    return sum;
}

int utcOffsetHours(int year, int month, int day, int hour) {
    constexpr int kWinter = 1, kSummer = 2;
    if (month < 3 || month > 10) return kWinter;
    if (month > 3 && month < 10) return kSummer;
    const int change = lastSunday(year, month);
    const bool afterChange = day > change || (day == change && hour >= 2);
    if (month == 3) return afterChange ? kSummer : kWinter;
    return afterChange ? kWinter : kSummer;
}

SunPosition sunPosition(const ControllerClock& clock, double longitude, double latitude) {
    const int year = 2000 + clock.year;
    // The clock's fields come from the PC's calendar; hold them in range all the same, since
    // a month out of range would otherwise index the month tables.
    const int month = clock.month <= 11 ? clock.month + 1 : 12;
    const int day = clock.day >= 1 ? clock.day : 1;
    const double localHours = clock.hour + clock.minute / 60.0 + clock.second / 3600.0;
    const double universalHours = localHours - utcOffsetHours(year, month, day, clock.hour);
    const int dayOfYear = dayOfYearOf(year, month, day);

    // Julian date less 2 400 000, then days from the epoch J2000.0.
    const int delta = year - 1949;
    const int leap = delta / 4;
    const double julianDay = 32916.5 + 365.0 * delta + leap + dayOfYear + universalHours / 24.0;
    const double n = julianDay - 51545.0;

    const double meanLongitude = normalised(280.460 + 0.9856474 * n, 360.0);
    const double meanAnomaly = normalised(357.528 + 0.9856003 * n, 360.0);
    const double eclipticLongitude = normalised(
        meanLongitude + 1.915 * std::sin(meanAnomaly * kRad) + 0.020 * std::sin(2.0 * meanAnomaly * kRad),
        360.0);
    const double obliquity = 23.439 - 4.0e-7 * n;

    const double declination =
        std::asin(std::sin(obliquity * kRad) * std::sin(eclipticLongitude * kRad)) * kDeg;
    double rightAscension = std::atan2(std::cos(obliquity * kRad) * std::sin(eclipticLongitude * kRad),
                                       std::cos(eclipticLongitude * kRad)) * kDeg;
    if (rightAscension < 0.0) rightAscension += 360.0;

    const double greenwichSidereal = normalised(6.697375 + 0.0657098242 * n + universalHours, 24.0);
    const double localSidereal = normalised(greenwichSidereal + longitude / 15.0, 24.0);
    double hourAngle = 15.0 * localSidereal - rightAscension;
    if (hourAngle < -180.0) hourAngle += 360.0;
    else if (hourAngle > 180.0) hourAngle -= 360.0;

    const double sd = std::sin(declination * kRad), cd = std::cos(declination * kRad);
    const double sl = std::sin(latitude * kRad), cl = std::cos(latitude * kRad);
    double cosZenith = sd * sl + cd * cl * std::cos(hourAngle * kRad);
    if (cosZenith > 1.0) cosZenith = 1.0;
    else if (cosZenith < -1.0) cosZenith = -1.0;
    // Below the horizon the position only has to say "night": the zenith angle is held at
    // 99°, so the elevation never reads below -9° and the azimuth, which is taken from this
    // elevation, comes from the same limited value.
    constexpr double kLargestZenith = 99.0;
    double zenith = std::acos(cosZenith) * kDeg;
    if (zenith > kLargestZenith) zenith = kLargestZenith;
    const double elevation = 90.0 - zenith;

    // Azimuth from the limited geometric elevation; at the poles and with the sun at the
    // zenith the direction is undefined and reads as south.
    double azimuth = 180.0;
    const double ce = std::cos(elevation * kRad), se = std::sin(elevation * kRad);
    const double cecl = ce * cl;
    if (std::fabs(cecl) >= 0.001) {
        double ca = (se * sl - sd) / cecl;
        if (ca > 1.0) ca = 1.0;
        else if (ca < -1.0) ca = -1.0;
        azimuth = 180.0 - std::acos(ca) * kDeg;
        if (hourAngle > 0.0) azimuth = 360.0 - azimuth;
    }

    SunPosition p;
    p.elevationUnrefracted = elevation;
    p.elevation = elevation + refraction(elevation);
    p.azimuth = azimuth;
    p.declination = declination;
    return p;
}

}  // namespace kt
