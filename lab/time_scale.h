// The time scale of the emulated controller: real time (1x), 10x or 100x, paused, or one
// cycle at a time. Faster than real time means more cycles per timer tick, each with the
// same 40 ms step, the controller clock moving on by 40 ms a cycle. At 1x nothing changes:
// each tick runs the cycle on the PC's clock exactly as before.
#pragma once

#include <cstdint>
#include <functional>

#include "core/clock.h"
#include "core/emulator.h"

namespace kt::lab {

// The clock the emulator reads. Live, it is the PC's clock (shifted by however far a faster
// run has carried the controller ahead); stepped, it stands still and moves only by the
// cycles run.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(Clock& base) : base_(base) {}

    TimeStamp now() const override;
    LocalTime localTime() const override;
    void setClockChip(const LocalTime& t) override { base_.setClockChip(t); }

    bool stepping() const { return stepping_; }
    // Stops following the PC's clock, from the time it shows now.
    void beginStepping();
    // Follows the PC's clock again, keeping the time the controller has reached.
    void endStepping();
    void advanceMilliseconds(int64_t ms) { virtualMs_ += ms; }
    int64_t offsetMilliseconds() const { return offsetMs_; }

private:
    int64_t baseMs() const;
    Clock& base_;
    bool stepping_ = false;
    int64_t offsetMs_ = 0;   // live: controller time - PC time
    int64_t virtualMs_ = 0;  // stepping: controller time
    int64_t zoneSeconds_ = 0;  // local calendar seconds - epoch seconds, taken when stepping began
};

class TimeScale {
public:
    TimeScale(Emulator& emulator, SteppedClock& clock) : emulator_(emulator), clock_(clock) {}

    // 1, 10 or 100; anything else is refused.
    bool setScale(int cyclesPerTick);
    int scale() const { return scale_; }
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Timer 1029's tick. Returns the number of cycles run.
    int onTick();
    // One cycle of 40 ms while paused (or at any scale).
    void singleStep();

    // Called after each cycle that ran, with its length in milliseconds (the models and the
    // trend record hang here).
    std::function<void(int cycleMs)> afterCycle;

private:
    bool runOne();
    void updateClockMode();
    Emulator& emulator_;
    SteppedClock& clock_;
    int scale_ = 1;
    bool paused_ = false;
};

// The length of the cycle just run in whole milliseconds, from the time step it measured.
int cycleMilliseconds();

}  // namespace kt::lab
