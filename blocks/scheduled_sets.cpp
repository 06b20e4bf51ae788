// PID settings taken from the program table: scheduled by the PV, scheduled by the
// deviation, or a set point with its settings selected by RSB registers.
#include "blocks/loop_tables.h"
#include "blocks/programs.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"

namespace kt {

namespace {

void takeSettings(ControlLoop& loop, const TableRow& row) {
    loop.kp = row.rowKp;
    loop.ti = row.rowTi;
    loop.td = row.rowTd;
}

}  // namespace

void pvScheduledSet(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    if (loop.specialMode != kSpecialPvScheduled || st.activeFunction != kSpecialPvScheduled) return;
    st.pvTableIndex = 0;
    const int s = tableStart(loop);
    if (!(tableRow(s).rowKp > 0)) return;

    const int n = countRowsWithKp(s);
    const float pv = loop.pvMin + (loop.pvMax - loop.pvMin) * getSignal(loop.pvPackage, loop.pvLayer, loop.pvChannel);
    // Passing a breakpoint needs PV at least its value, so of two equal breakpoints both are
    // passed together and the pair is never interpolated across.
    int i = 0;
    while (i < n && pv >= tableRow(s + i).rowValue) ++i;
    st.pvTableIndex = toInt16(i);

    if (i == 0) {
        takeSettings(loop, tableRow(s));
        loop.programTableNow = toInt16(s);
    } else if (i < n) {
        const TableRow& lower = tableRow(s + i - 1);
        const TableRow& upper = tableRow(s + i);
        if (!(upper.rowValue > lower.rowValue)) {   // only an unreadable (NaN) breakpoint gets here
            takeSettings(loop, lower);
            loop.programTableNow = toInt16(s + i);
            return;
        }
        // weight of the lower row; the breakpoints here are strictly ascending around PV
        const float w = (upper.rowValue - pv) / (upper.rowValue - lower.rowValue);
        const float kp = w * lower.rowKp + (1.0f - w) * upper.rowKp;
        // the integral and derivative times are blended in proportion to each row's gain
        loop.kp = kp;
        loop.ti = (w * lower.rowKp * lower.rowTi + (1.0f - w) * upper.rowKp * upper.rowTi) / kp;
        loop.td = (w * lower.rowKp * lower.rowTd + (1.0f - w) * upper.rowKp * upper.rowTd) / kp;
        loop.programTableNow = toInt16(s + i);
    } else {
        takeSettings(loop, tableRow(s + n - 1));
        loop.programTableNow = toInt16(s + n - 1);
    }
}

void deviationScheduledSet(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    if (loop.specialMode != kSpecialDeviationScheduled) return;
    if (isSwitchRsb(loop.rsbStart) && isSwitchRsb(loop.rsbStop) && rsbValue(loop.rsbStart) != 0 &&
        rsbValue(loop.rsbStop) == 0)
        st.activeFunction = kSpecialDeviationScheduled;
    if (st.activeFunction == kSpecialDeviationScheduled && isSwitchRsb(loop.rsbStop) && rsbValue(loop.rsbStop) != 0)
        st.activeFunction = kSpecialNone;
    if (st.activeFunction != kSpecialDeviationScheduled) return;

    // Rows hold ascending deviation thresholds in percent; the row chosen is the first whose
    // threshold reaches the deviation, or the last row of the ascending run.
    const int s = tableStart(loop);
    const float e = loop.deviationView * 100.0f;
    int j = 0;
    if (tableRow(s).rowKp > 0) {
        while (j < kTableRows && tableRow(s + j).rowTi >= 0 && tableRow(s + j).rowTd >= 0) {
            ++j;
            const TableRow& next = tableRow(s + j);
            const TableRow& prev = tableRow(s + j - 1);
            if (next.rowValue <= prev.rowValue || e <= prev.rowValue || !(next.rowKp > 0)) break;
        }
    }
    if (j == 0) {
        loop.programTableNow = 0;
        return;
    }
    takeSettings(loop, tableRow(s + j - 1));
    loop.programTableNow = toInt16(s + j - 1);
}

void rsbSelectedSet(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    if (loop.specialMode != kSpecialRsbSet || st.activeFunction != kSpecialRsbSet) return;
    const int s = tableStart(loop);
    const int n = countRowsWithKp(s);
    // the first row whose RSB is set wins
    int i = 0;
    while (i < n) {
        const int r = tableRow(s + i).rowRsb;
        if (isSwitchRsb(r) && rsbValue(r) != 0) break;
        ++i;
    }
    st.rsbTableIndex = toInt16(i);
    if (i >= n) {
        st.programValue = 30000.0f;   // nothing selected: the set point stays as it is
        return;
    }
    const TableRow& row = tableRow(s + i);
    st.programValue = row.rowValue;
    takeSettings(loop, row);
    loop.programTableNow = toInt16(s);
}

}  // namespace kt
