// Position of the sun for the controller's clock, for shading, blinds and solar tracking.
#pragma once

#include "core/memory.h"

namespace kt {

struct SunPosition {
    double elevation;     // degrees above the horizon, corrected for refraction; negative at night
    double azimuth;       // degrees clockwise from north, 0..360
    double declination;   // degrees
    double elevationUnrefracted;   // degrees, the geometric elevation, held at -9 at night
};

// The controller clock is local (Central European) time; longitude in degrees east,
// latitude in degrees north.
SunPosition sunPosition(const ControllerClock& clock, double longitude, double latitude);

// Hours between local time and universal time at the given local time: 2 in summer
// (02:00 on the last Sunday of March to 02:00 on the last Sunday of October), else 1.
int utcOffsetHours(int year, int month, int day, int hour);

// Day of the year, 1 January = 1, 29 February counted only in leap years.
int dayOfYearOf(int year, int month, int day);

}  // namespace kt
