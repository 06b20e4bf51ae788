// Time as the firmware sees it. The firmware never asks the operating system for the time:
// the window passes a real clock, kt350sim and the tests a virtual one, so a cycle is
// deterministic wherever it runs.
#pragma once

#include <cstdint>

namespace kt {

// A time stamp of millisecond resolution: whole seconds plus a millisecond field 0..999.
struct TimeStamp {
    int64_t seconds = 0;
    int milliseconds = 0;
};

// A local calendar time. month is 1..12.
struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeStamp now() const = 0;
    virtual LocalTime localTime() const = 0;
    // The instrument writes its clock chip here. The emulator keeps the PC's time, so the
    // clocks of this suite ignore the request; the caller re-reads the time afterwards.
    virtual void setClockChip(const LocalTime&) {}
};

// Seconds of a calendar time counted on the proleptic Gregorian calendar without time
// zones. Fields outside their ranges carry over (month 13 is January of the next year).
int64_t calendarSeconds(const LocalTime& t);
LocalTime calendarFromSeconds(int64_t seconds);

// A clock that moves only when told to: local time kept as milliseconds of calendar time.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(const LocalTime& start = {2026, 1, 1, 12, 0, 0}, int milliseconds = 0);
    TimeStamp now() const override;
    LocalTime localTime() const override;
    void set(const LocalTime& t, int milliseconds = 0);
    void advanceMilliseconds(int64_t ms) { ms_ += ms; }

private:
    int64_t ms_ = 0;
};

}  // namespace kt
