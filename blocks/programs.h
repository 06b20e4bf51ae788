// Set-point programs and parameter tables of the control loops: the daily program, the time
// program of ramps and holds, PID sets scheduled by PV, by deviation or selected by RSB.
#pragma once

namespace kt {

// Loop pass step "activation and stop checks" of the table functions 3, 7 and 1 of loop c.
void checkSpecialFunctions(int c);

// Time-program clock (function 2) and daily-program value (function 1); called after the
// self-tuning steps.
void runPrograms(int c);

// The time program's set point in engineering units (mode 2, specialMode 2, activeFunction 2);
// part of selectSetpoint. Sets programTableNow.
float evaluateTimeProgram(int c);

// The table-driven PID sets, called by the control law before the PID step.
void pvScheduledSet(int c);
void deviationScheduledSet(int c);
void rsbSelectedSet(int c);

}  // namespace kt
