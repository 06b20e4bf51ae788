#include "core/display_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kt {

namespace {

// round(|v| x 1000) as the instrument computes it (add 0.5, truncate), saturated at `limit`.
// NaN reads as 0, so no text ever comes from an undefined conversion.
int64_t thousandths(float v, int64_t limit) {
    const double a = std::fabs(double(v)) * 1000.0 + 0.5;
    if (!(a >= 0.0)) return 0;
    if (a >= double(limit)) return limit;
    return int64_t(a);
}

// "[-]I.FFF" of n thousandths, cut to the buffer as snprintf cuts (always terminated). The
// display task writes two of these every cycle, so the digits are put down by hand.
void writeText(bool negative, int64_t n, char* out, size_t size) {
    if (size == 0) return;
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    int64_t rest = n;
    for (int i = 0; i < 3; ++i) {
        *--p = char('0' + rest % 10);
        rest /= 10;
    }
    *--p = '.';
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negative) *--p = '-';
    const size_t length = size_t(end - p);
    const size_t kept = length < size ? length : size - 1;
    std::memcpy(out, p, kept);
    out[kept] = '\0';
}

}  // namespace

int valueUnitsPos(float v) {
    if (v > 999.9f) return 3;
    if (v > 99.99f) return 2;
    if (v > 9.999f) return 1;
    if (v < -99.9f) return 3;
    if (v < -9.99f) return 1;
    return 0;
}

int formatValue(float v, char* out, size_t size) {
    const bool negative = v < 0.0f;
    writeText(negative, thousandths(v, negative ? 999999 : 9999999), out, size);
    return valueUnitsPos(v);
}

void formatPlain(float v, char* out, size_t size) {
    // The upper row has no limit of its own; the bound only keeps the arithmetic defined.
    writeText(v < 0.0f, thousandths(v, INT64_C(999999999999999)), out, size);
}

}  // namespace kt
