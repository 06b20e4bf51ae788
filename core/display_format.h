// Number texts of the seven-segment rows. A value is written with three decimals; the window
// shows the first four characters and turns one "." into the dot of the character before it.
#pragma once

#include <cstddef>

namespace kt {

// The value formatter of the lower row: round(|v| x 1000) limited to 9 999 999 (999 999 for
// negative values), "-" in front of negative values, "%ld.%03ld". Returns the position of
// the units digit among the shown characters, which is where the digit editing counts from.
int formatValue(float v, char* out, size_t size);

// The same text without the limits, for the upper row (process values).
void formatPlain(float v, char* out, size_t size);

// The units position formatValue reports for v, without formatting.
int valueUnitsPos(float v);

}  // namespace kt
