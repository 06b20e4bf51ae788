#include "lab/time_scale.h"

#include <cmath>

#include "core/memory.h"

namespace kt::lab {

int64_t SteppedClock::baseMs() const {
    const TimeStamp t = base_.now();
    return t.seconds * 1000 + t.milliseconds;
}

TimeStamp SteppedClock::now() const {
    if (!stepping_ && offsetMs_ == 0) return base_.now();
    const int64_t ms = stepping_ ? virtualMs_ : baseMs() + offsetMs_;
    const int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return {s, int(ms - s * 1000)};
}

LocalTime SteppedClock::localTime() const {
    if (!stepping_ && offsetMs_ == 0) return base_.localTime();
    if (stepping_) return calendarFromSeconds(now().seconds + zoneSeconds_);
    // live but ahead: the PC's local time moved on by the same whole seconds as the stamp
    const TimeStamp pc = base_.now();
    const int64_t ahead = now().seconds - pc.seconds;
    return calendarFromSeconds(calendarSeconds(base_.localTime()) + ahead);
}

void SteppedClock::beginStepping() {
    if (stepping_) return;
    const TimeStamp pc = base_.now();
    zoneSeconds_ = calendarSeconds(base_.localTime()) - pc.seconds;
    virtualMs_ = pc.seconds * 1000 + pc.milliseconds + offsetMs_;
    stepping_ = true;
}

void SteppedClock::endStepping() {
    if (!stepping_) return;
    offsetMs_ = virtualMs_ - baseMs();
    stepping_ = false;
}

bool TimeScale::setScale(int cyclesPerTick) {
    if (cyclesPerTick != 1 && cyclesPerTick != 10 && cyclesPerTick != 100) return false;
    scale_ = cyclesPerTick;
    updateClockMode();
    return true;
}

void TimeScale::setPaused(bool paused) {
    paused_ = paused;
    updateClockMode();
}

void TimeScale::updateClockMode() {
    if (paused_ || scale_ > 1) clock_.beginStepping();
    else clock_.endStepping();
}

int cycleMilliseconds() { return int(std::lround(double(memory.timeStep) * 1000.0)); }

bool TimeScale::runOne() {
    if (emulator_.cycleRunning()) return false;
    emulator_.onCycleTimer(kCycleTimerId);
    if (afterCycle) afterCycle(cycleMilliseconds());
    return true;
}

int TimeScale::onTick() {
    if (paused_) return 0;
    if (scale_ == 1 && !clock_.stepping()) return runOne() ? 1 : 0;
    int ran = 0;
    for (int i = 0; i < scale_; ++i) {
        if (emulator_.cycleRunning()) break;
        clock_.advanceMilliseconds(kCyclePeriodMs);
        if (runOne()) ++ran;
    }
    return ran;
}

void TimeScale::singleStep() {
    if (emulator_.cycleRunning()) return;
    clock_.beginStepping();
    clock_.advanceMilliseconds(kCyclePeriodMs);
    runOne();
    updateClockMode();
}

}  // namespace kt::lab
