#include "platform/real_clock.h"

#include <ctime>

namespace kt {

TimeStamp RealClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return {int64_t(ts.tv_sec), int(ts.tv_nsec / 1000000)};
}

LocalTime RealClock::localTime() const {
    const time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kt
