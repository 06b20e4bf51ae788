#include "core/clock.h"

namespace kt {

namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t calendarSeconds(const LocalTime& t) {
    // Normalise the month first so that month 0 or 13 carries into the year.
    const int64_t monthIndex = int64_t(t.year) * 12 + (t.month - 1);
    const int64_t year = floorDiv(monthIndex, 12);
    const int64_t month = monthIndex - year * 12 + 1;
    const int64_t days = daysFromCivil(year, month, 1) + (t.day - 1);
    return days * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 + t.second;
}

LocalTime calendarFromSeconds(int64_t seconds) {
    const int64_t days = floorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

VirtualClock::VirtualClock(const LocalTime& start, int milliseconds) { set(start, milliseconds); }

void VirtualClock::set(const LocalTime& t, int milliseconds) {
    ms_ = calendarSeconds(t) * 1000 + milliseconds;
}

TimeStamp VirtualClock::now() const {
    const int64_t s = floorDiv(ms_, 1000);
    return {s, int(ms_ - s * 1000)};
}

LocalTime VirtualClock::localTime() const { return calendarFromSeconds(now().seconds); }

}  // namespace kt
