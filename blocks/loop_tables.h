// Reading the program table and the RSB registers by numbers that come from loop parameters.
// Those numbers can hold anything the operator or the link wrote, so every access here is
// bounded: a row outside 1..400 reads as an empty row and an RSB outside 0..533 reads as 0.
#pragma once

#include <cstdint>

#include "core/memory.h"

namespace kt {

// Row 1..400 of the program table. Any other row number reads as an empty row (all columns
// zero), which ends every scan of the table: no program step, no kp, no day, no RSB.
const TableRow& tableRow(int row);

// First row a loop's table functions read: programTableStart, raised to 1 when below 1.
int tableStart(const ControlLoop& loop);

// Number of consecutive rows from `first` whose rowKp is above 0, at most 400.
int countRowsWithKp(int first);

// Value of RSB n; 0 for a number outside the register table.
int rsbValue(int n);

// True for the RSB numbers a program can be started, stopped or paused by (13..533).
constexpr bool isSwitchRsb(int n) { return n >= 13 && n < kRsbCount; }

// Saturating conversions for values read from the table into 16-bit working fields.
int16_t toInt16(int32_t value);

}  // namespace kt
