// One way into the controller's registers for the link: the structure transfer, the register
// browser's logic and the emulator's slave read and write catalogue entries through this
// interface and never touch the memory image themselves. A test puts a plain table behind it.
#pragma once

#include "regscope/catalogue/catalogue.h"

namespace kt {

class RegisterAccess {
public:
    virtual ~RegisterAccess() = default;
    // The entry's value as readParam gives it.
    virtual float read(const RegisterRef& ref) = 0;
    // Stores a value as writeParam does (integer kinds truncate toward zero; no range check).
    virtual void write(const RegisterRef& ref, float value) = 0;
};

// The emulator's own controller memory, through readParam/writeParam by the transfer's mapping
// (group -> layer code, block -> record, parameter -> number; see firmwareLocation).
class ControllerRegisters final : public RegisterAccess {
public:
    float read(const RegisterRef& ref) override;
    void write(const RegisterRef& ref, float value) override;

    // The controller's device-side link received a frame for it: the block-status step
    // restarts its transmission timer (the alarm ALT, RSB 409) at the next cycle.
    static void linkFrameReceived();
};

}  // namespace kt
