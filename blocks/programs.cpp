// The set-point programs of a control loop: the activation rules of the table functions, the
// time program of ramps and holds with its clock, and the daily clock program.
#include "blocks/programs.h"

#include <cmath>

#include "blocks/loop_tables.h"
#include "blocks/loops.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace {

// A stop RSB "equal to 1" ends the PV-scheduled set and the daily program; other values
// (for instance a negative register) do not.
bool stopRsbEqualsOne(const ControlLoop& loop) {
    return isSwitchRsb(loop.rsbStop) && rsbValue(loop.rsbStop) == 1;
}

bool firstRowHasKp(const ControlLoop& loop) { return tableRow(tableStart(loop)).rowKp > 0; }

// Minutes since midnight of a table time written as hhmm (integer part of the value).
int hhmmToMinutes(float value) {
    const int32_t hhmm = truncateToInt(value);
    return (hhmm / 100) * 60 + hhmm % 100;
}

// Daily program: is the clock inside the interval from a (exclusive) to b (inclusive),
// which may wrap past midnight? Equal ends mean the whole day.
bool insideDailyInterval(int a, int b, int now) {
    if (a == b) return true;
    if (a < b) return a < now && now <= b;
    return now > a || now <= b;
}

// The program has finished with the target of its last step: the loop continues in
// automatic at that value.
void endTimeProgram(ControlLoop& loop, float target) {
    loop.setpoint = target;
    loop.mode = kLoopAutomatic;
}

// The step counter never runs past the first row beyond the table, so a program left in
// cascade after its end keeps reading the empty row instead of wrapping around.
constexpr int kStepBeyondTable = kTableRows + 1;

void advanceTimeProgram(ControlLoop& loop, ControlLoopState& st) {
    // the step is over: the step clock keeps only its fraction of a second
    if (!std::isfinite(st.segmentTime) || st.segmentTime < 0.0f) st.segmentTime = 0.0f;
    else if (st.segmentTime >= 1.0f) st.segmentTime = std::fmod(st.segmentTime, 1.0f);
    st.programValue = st.effectiveSetpoint;   // the next step starts from the value reached

    const int finished = st.programStep;
    st.programStep = toInt16(finished >= kStepBeyondTable ? kStepBeyondTable : finished + 1);
    const TableRow& done = tableRow(finished);
    const float jump = done.rowTd;
    if (jump > 0.0f && jump < float(kTableRows)) {
        // a repeat loop: the first pass loads the count, each further pass counts down
        st.repeatCounter = st.repeatCounter == 0 ? toInt16(truncateToInt(done.rowTi))
                                                 : toInt16(st.repeatCounter - 1);
        if (st.repeatCounter == 1) endTimeProgram(loop, done.rowKp);
        st.programStep = toInt16(truncateToInt(jump));
    } else if (tableRow(st.programStep).rowValue == 0.0f) {
        endTimeProgram(loop, done.rowKp);
    }
}

// Start, end and clock of the time program.
void runTimeProgram(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    const int s = tableStart(loop);

    if (isSwitchRsb(loop.rsbStart) && rsbValue(loop.rsbStart) != 0 && tableRow(s).rowValue != 0.0f &&
        loop.mode != kLoopCascade && loop.rsbStop <= 533 && rsbValue(loop.rsbStop) == 0) {
        loop.mode = kLoopCascade;
        st.activeFunction = kSpecialTimeProgram;
        // the first ramp starts from the set point in use now, whatever the program value
        // held while another function ran
        st.programValue = st.effectiveSetpoint;
        st.programStep = toInt16(s);
        st.repeatCounter = 0;
    }
    if (loop.mode != kLoopCascade) st.activeFunction = kSpecialNone;
    if (st.activeFunction == kSpecialTimeProgram && isSwitchRsb(loop.rsbStop) && rsbValue(loop.rsbStop) != 0) {
        st.activeFunction = kSpecialNone;
        if (loop.mode == kLoopCascade) loop.mode = kLoopAutomatic;
    }

    // the program clock; a set pause RSB holds it, and with it the set point
    if (isSwitchRsb(loop.rsbPause) && rsbValue(loop.rsbPause) != 0) return;
    if (loop.mode != kLoopCascade) {
        st.programValue = st.effectiveSetpoint;
        st.segmentTime = 0.0f;
        return;
    }
    if (st.segmentTime >= tableRow(st.programStep).rowValue) advanceTimeProgram(loop, st);
    st.segmentTime += memory.timeStep;
}

// Daily program: the value of today's row at the present time of day, or 20000 when no row
// is meant for today (the loop then follows its remote set point).
void runDailyProgram(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    const int s = tableStart(loop);
    const int now = memory.clock.hour * 60 + memory.clock.minute;
    st.programValue = 20000.0f;
    for (int i = 0; i < kTableRows; ++i) {
        const TableRow& row = tableRow(s + i);
        if (row.rowRsb == 0) break;
        if (row.rowRsb != memory.dayOfYear) continue;
        const bool inside = insideDailyInterval(hhmmToMinutes(row.rowValue), hhmmToMinutes(row.rowKp), now);
        st.programValue = inside ? row.rowTi : row.rowTd;
        break;
    }
}

// One of the ramp shapes of a time-program step: the fraction f of the way from the start
// value to the target at the fraction x of the step's duration.
float rampFraction(int code, float x) {
    const int kind = code / 100;
    int n = code % 100;
    if (n == 0) n = 1;
    switch (kind) {
    case 1: return std::pow(x, float(n));
    case 2: return 1.0f - std::pow(1.0f - x, float(n));
    case 3: return std::pow(x, 1.0f / float(n));
    case 4: return 1.0f - std::pow(1.0f - x, 1.0f / float(n));
    default: return x;
    }
}

}  // namespace

void checkSpecialFunctions(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];

    // PV-scheduled PID set
    if (loop.specialMode == kSpecialPvScheduled && firstRowHasKp(loop) && rsbValue(loop.rsbStart) > 0)
        st.activeFunction = kSpecialPvScheduled;
    if (st.activeFunction == kSpecialPvScheduled &&
        (stopRsbEqualsOne(loop) || loop.specialMode != kSpecialPvScheduled || !firstRowHasKp(loop)))
        st.activeFunction = kSpecialNone;

    // RSB-selected set: started by setMode on entering cascade, ended here
    if (st.activeFunction == kSpecialRsbSet &&
        (loop.specialMode != kSpecialRsbSet || !firstRowHasKp(loop) || loop.mode != kLoopCascade))
        st.activeFunction = kSpecialNone;
    // Until the set runs it has chosen nothing, so its first cycle must not impose a value left
    // over from another function (or the zero of power-on) as the set point.
    if (loop.specialMode == kSpecialRsbSet && st.activeFunction != kSpecialRsbSet) st.programValue = 30000.0f;

    // daily program
    if (loop.specialMode == kSpecialDaily && st.activeFunction != kSpecialDaily && rsbValue(loop.rsbStart) > 0) {
        st.activeFunction = kSpecialDaily;
        setMode(c, kLoopCascade);
    }
    if (st.activeFunction == kSpecialDaily &&
        (stopRsbEqualsOne(loop) || loop.specialMode != kSpecialDaily || loop.mode != kLoopCascade))
        st.activeFunction = kSpecialNone;

    if (st.activeFunction == kSpecialNone) loop.programTableNow = 0;
}

void runPrograms(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    if (loop.specialMode == kSpecialTimeProgram) runTimeProgram(c);
    else st.segmentTime = 0.0f;
    if (st.activeFunction == kSpecialDaily) runDailyProgram(c);
}

float evaluateTimeProgram(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    loop.programTableNow = st.programStep;
    const TableRow& row = tableRow(st.programStep);
    const float duration = row.rowValue;
    const float target = row.rowKp;
    const float t = st.segmentTime;
    const float start = st.programValue;

    float value = target;
    if (duration - t > 0.0f) {
        value = start + (target - start) * rampFraction(row.rowRsb, t / duration);
        // no shape may carry the set point past the step's target
        if (target > start) {
            if (value > target) value = target;
        } else if (value < target) {
            value = target;
        }
    }
    st.effectiveSetpoint = value;
    loop.setpoint = value;
    return value;
}

}  // namespace kt
