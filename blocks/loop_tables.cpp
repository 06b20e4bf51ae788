#include "blocks/loop_tables.h"

#include <cstdint>

namespace kt {

namespace {
// Stands in for every row number the table does not have.
const TableRow kEmptyRow{};
}  // namespace

const TableRow& tableRow(int row) {
    if (row < 1 || row > kTableRows) return kEmptyRow;
    return memory.structure.tableRows[row - 1];
}

int tableStart(const ControlLoop& loop) { return loop.programTableStart < 1 ? 1 : loop.programTableStart; }

int countRowsWithKp(int first) {
    int n = 0;
    while (n < kTableRows && tableRow(first + n).rowKp > 0) ++n;
    return n;
}

int rsbValue(int n) { return (n >= 0 && n < kRsbCount) ? memory.rsb[n] : 0; }

int16_t toInt16(int32_t value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(value);
}

}  // namespace kt
