// The PC's own time for the emulator window: wall-clock seconds with milliseconds, and the
// local calendar time the controller clock follows.
#pragma once

#include "core/clock.h"

namespace kt {

class RealClock final : public Clock {
public:
    TimeStamp now() const override;
    LocalTime localTime() const override;
};

}  // namespace kt
